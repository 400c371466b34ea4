#pragma once

#include "platform/report/QrReport.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <span>
#include <vector>

class QrLabel;
class QrShape;
class THdbc;

// The register of the sick-leave sheets issued in a period, for all
// patients, on A4 landscape, in two parts printed one after the other so
// that they can be laid side by side: part one (columns 1 to 9) the sheets
// with the patient, age, address and workplace; part two (columns 10 to 17)
// the same sheets with diagnoses, doctors, release dates and notes. Each
// part numbers its pages from 1. A sheet's row is as tall in both parts (as
// its tallest text in either), so that both parts put the same sheets on the
// same page numbers.
//
// The report reads the sheets whose date lies in the period (both days
// included), with their patients, once for each part.
class TqrDNLReport : public QrReport {
public:
    TqrDNLReport(THdbc* hdbc, const QDate& from, const QDate& to);

    QrBand* bndHeaderOne = nullptr;
    QrBand* bndRowsOne = nullptr;
    QrBand* bndSwitch = nullptr;
    QrBand* bndHeaderTwo = nullptr;
    QrBand* bndRowsTwo = nullptr;
    QrLabel* qrlPageOne = nullptr;
    QrLabel* qrlPageTwo = nullptr;

    PageModel render() override;

    // Part one's flag, the page base and the rows, read before printing.
    void QuickRepBeforePrint();

private:
    struct Cell {
        QrShape* Box;
        QrLabel* Text;
    };
    using Row = QStringList;

    void ReadRows();
    QString PageLabel() const;
    // A row of framed cells on the band, all as tall as the tallest text.
    std::vector<Cell> AddCells(QrBand* band, std::span<const double> widths, const QList<TextAlign>& aligns);
    // The cells get their texts and the height of `lines` lines.
    void FillCells(std::vector<Cell>& cells, const QStringList& texts, int lines);
    // How many lines the texts take in the cells (at least one).
    int LinesIn(const std::vector<Cell>& cells, const QStringList& texts) const;
    // A sheet's lines in both parts: the row is as tall in each.
    int RowLines(const Row& row) const;
    QStringList TextsOne(const Row& row, qsizetype number) const;
    QStringList TextsTwo(const Row& row) const;
    bool RowOneBeforePrint();
    bool RowTwoBeforePrint();
    bool SwitchBeforePrint();

    THdbc* m_hdbc;
    QDate m_from;
    QDate m_to;
    bool m_partOne = true;
    int m_pageBase = 0;
    QList<Row> m_rows;
    qsizetype m_next = 0;
    std::vector<Cell> m_cellsOne;
    std::vector<Cell> m_cellsTwo;
};

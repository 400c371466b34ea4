#pragma once

#include "platform/db/TOEDataSet.h"
#include "platform/report/QrReport.h"
#include "platform/report/ReportRows.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <span>
#include <vector>

class QrLabel;
class QrShape;

// How a value of the record prints.
enum class TSectionFormat {
    Text,   // as it stands, wrapping within its place
    Date,   // "dd.mm.yyyy", empty without a date
    Amount, // money, two decimals after a comma
    YesNo,  // "Jā" or "Nē"
};

// A caption and the field whose value stands beside it.
struct TSectionPair {
    const char* Caption = "";
    const char* Field = "";
    TSectionFormat Format = TSectionFormat::Text;
    bool Bold = false; // the value in bold too

    bool present() const { return *Caption || *Field; }
};

// One printed line of a record: a pair in the left half and one in the
// right half; a line without a right pair lets its value run to the margin.
struct TSectionLine {
    TSectionPair Left;
    TSectionPair Right = {};
};

// A column of a section printed as a table: its heading, its field, and
// its place in millimetres from the left margin.
struct TSectionColumn {
    const char* Caption;
    const char* Field;
    double Left;
    double Width;
    TSectionFormat Format = TSectionFormat::Text;
    TextAlign Align = TextAlign::Left;
};

// The period the printout is limited to; an invalid date is no bound. Both
// bounds are inclusive whatever time of day a record carries.
struct TRecordDateFilter {
    QDate From;
    QDate To;

    // The condition that goes after "WHERE pacid = :pacid", empty without bounds.
    QString Sql() const;
    void Bind(TOEDataSet* dataSet) const;
};

// The value's text as the printout shows it.
QString SectionValueText(const QVariant& value, TSectionFormat format);

// A section of the patient-record printout: A4 portrait with 10 mm margins;
// captions bold in the report's font in a left column, the values beside
// them wrapping and growing with their text, each line a band of its own so
// that a long record breaks between its lines. Before it lays out, the
// section reads its rows (QuickRepBeforePrint) into the data set it is
// handed (the data module's sub-report data set, a detail of the printed
// patient; the patient's or the anamnesis' own data set for a section of one
// row); a section without rows prints nothing at all.
class TRecordSectionReport : public QrReport {
public:
    using FieldReader = std::function<QVariant(const QString& field)>;

    TRecordSectionReport(const QString& title, TOEDataSet& rows);

    PageModel render() override;

    // A field of the current row of the section's rows.
    QVariant RowValue(const QString& field) const;
    // RowValue as a reader for lines and cells.
    FieldReader RowReader() const;

protected:
    // Reads what the section prints; false when it has nothing to print.
    virtual bool QuickRepBeforePrint() = 0;

    // The lines as bands: the first line on `first`, each further one on a
    // child band of it (returned in order, `first` included). With
    // `separated` the first line stands under a thin rule that sets records
    // apart.
    std::vector<QrBand*> AddLines(QrBand* first, std::span<const TSectionLine> lines, const FieldReader& read,
        bool separated = true);
    // A bold caption on the band at the left margin (or at the left of the
    // right half), in the report's font.
    QrLabel* AddHeading(QrBand* band, const QString& text, double top = 0, bool rightHalf = false);
    // The thin rule that sets a record or block apart, at the band's top.
    void AddRule(QrBand* band);
    // Where the first line of a band stands under its rule.
    static double SeparatedTop();
    // A table: the title (when given) over the column headings, the
    // headings again at the top of each further page the table reaches, and
    // one line of cells per row of the detail band (returned).
    QrBand* AddTable(const QString& title, std::span<const TSectionColumn> columns, const FieldReader& read);
    // Cells of the columns on a band (a table's closing line); a column
    // without a field prints its caption in bold.
    void AddCells(QrBand* band, std::span<const TSectionColumn> columns, const FieldReader& read, double top = 0);

    // The patient's rows of the table in the section's rows (a detail of the
    // printed patient), limited by the filter and in key order; false when
    // there are none. The detail band walks them.
    bool OpenRows(const QString& table, const QString& key, const TRecordDateFilter& filter,
        const QString& extraColumns = QString());
    TOEDataSet& m_rows;
    DataSetRows<TOEDataSet> m_subReportRows;

private:
    struct Cell {
        QrLabel* Caption;
        QrLabel* Value;
        bool RightHalf;
        bool Alone; // the line has no pair in the other half
        bool Bold;
    };
    // Captions in the report's font made bold, values beside the widest
    // caption of their half.
    void PlaceCells();

    void AddColumnHeadings(QrBand* band, std::span<const TSectionColumn> columns, double top);

    std::vector<Cell> m_cells;
    std::vector<QrLabel*> m_headings;
    // Rules under column headings, by the top of their headings.
    std::vector<std::pair<QrShape*, double>> m_headingRules;
    bool m_tableTitlePrinted = false;
};

// A section that prints each of the patient's rows of one table, in key
// order, as a block of lines; the lines read the row's own fields unless
// another reader is given.
class TRecordListReport : public TRecordSectionReport {
public:
    TRecordListReport(const QString& title, TOEDataSet& rows, const QString& table, const QString& key,
        const TRecordDateFilter& filter, std::span<const TSectionLine> lines, const FieldReader& read = {});

    QrBand* bndDetail = nullptr;

protected:
    bool QuickRepBeforePrint() override;
    // The band of the block's last line, printed only when `shown` (a part
    // of the record the user chose to print or not).
    QrBand* OptionalLastLine(bool shown);

private:
    QString m_table;
    QString m_key;
    TRecordDateFilter m_filter;
    std::vector<QrBand*> m_lines;
    bool m_lastLineShown = true;
};

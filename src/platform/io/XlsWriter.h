#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One worksheet of an Excel 97 workbook (BIFF8), written as a compound
// document with its "Workbook" stream: texts as shared strings, numbers as
// numbers. Cells not set stay empty.
class XlsSheet {
public:
    enum class Style {
        General,     // texts and numbers as typed
        Bold,        // a heading
        TwoDecimals, // a number shown "0.00"
        BoldTwoDecimals,
    };

    struct Cell {
        enum class Kind { Empty, Text, Number };
        Kind kind = Kind::Empty;
        QString text;
        double number = 0;
        Style style = Style::General;
    };

    explicit XlsSheet(const QString& name = QStringLiteral("Sheet1"));

    // A text longer than a cell holds (32767 characters) is cut; an empty
    // text leaves the cell empty.
    void setText(int row, int column, const QString& text, Style style = Style::General);
    void setNumber(int row, int column, double value, Style style = Style::TwoDecimals);
    // The width of a column in characters of the default font.
    void setColumnWidth(int column, int characters);

    const QString& name() const { return m_name; }
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    const QList<Cell>& row(int index) const { return m_rows.at(index); }
    int columnWidth(int column) const { return column < m_widths.size() ? m_widths.at(column) : 0; }

    // The most rows and columns a BIFF8 sheet holds; cells beyond are dropped.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxTextLength = 32767;

private:
    Cell* cell(int row, int column);

    QString m_name;
    QList<QList<Cell>> m_rows;
    QList<int> m_widths;
    int m_columns = 0;
};

namespace XlsWriter {

// The workbook's "Workbook" stream: the global records (fonts, formats,
// the sheet's entry, the shared strings) and the sheet's own.
QByteArray WorkbookStream(const XlsSheet& sheet);
// The whole file: the stream in its compound document.
QByteArray WorkbookFile(const XlsSheet& sheet, QString* error = nullptr);
// Writes the file in one go: on failure (with `error` set) no file, nor a
// part of one, is left at the path and an earlier file there stays as it was.
bool Write(const QString& path, const XlsSheet& sheet, QString* error = nullptr);

} // namespace XlsWriter

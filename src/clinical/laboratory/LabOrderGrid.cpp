/*
 * Writes and reads the order grid's stream text, and parses the hour and price cells.
 * GridStreamText lists only non-empty cells, so ReadGridStream starts from EmptyGridCells of the
 * stated size and fills in the cells that the lines name. Cell lines may come in any order, and a
 * later line for the same cell overwrites an earlier one. Reading stops at the first bad line and
 * keeps the cells read before it.
 */
#include "clinical/laboratory/LabOrderGrid.h"

#include <QLocale>
#include <QTime>

namespace LabGridTexts {

const QString LineEnd = QStringLiteral("\r\n");
const QChar CrMark = u'\t';
const QChar LfMark = QChar(8);
// A stored grid larger than this is taken for a damaged text.
constexpr int MaxColumns = 100;
constexpr int MaxRows = 10000;
const char* const BadTemplateMessage = "Parauga %1. rindu nevar nolasīt; parādīts tas, kas nolasīts līdz tai.";

// A count is accepted only from 1 to max; zero, a negative number or a number above max fails.
bool readCount(const QString& text, int max, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok && *value > 0 && *value <= max;
}

// An index is accepted only from 0 to count-1, so it always addresses a cell that EmptyGridCells
// created.
bool readIndex(const QString& text, int count, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok && *value >= 0 && *value < count;
}

} // namespace LabGridTexts

TGridCells EmptyGridCells(int colCount, int rowCount)
{
    TGridCells cells;
    cells.ColCount = colCount;
    cells.RowCount = rowCount;
    for (int r = 0; r < rowCount; ++r)
        cells.Rows.append(QStringList(colCount, QString()));
    return cells;
}

QString GridStreamText(const TGridCells& cells)
{
    // With 4 columns, 2 rows and only "x" at column 1 of row 0, the text is "4,2" CR LF "1,0,x" CR
    // LF.
    QString text = QStringLiteral("%1,%2").arg(cells.ColCount).arg(cells.RowCount) + LabGridTexts::LineEnd;
    for (int r = 0; r < cells.Rows.size(); ++r) {
        for (int c = 0; c < cells.Rows[r].size(); ++c) {
            QString cell = cells.Rows[r][c];
            if (cell.isEmpty())
                continue;
            cell.replace(u'\r', LabGridTexts::CrMark).replace(u'\n', LabGridTexts::LfMark);
            text += QStringLiteral("%1,%2,").arg(c).arg(r) + cell + LabGridTexts::LineEnd;
        }
    }
    return text;
}

TGridStreamRead ReadGridStream(const QString& text)
{
    TGridStreamRead read;
    // The final CR LF leaves an empty last piece; it is removed here so it is not taken for a bad
    // cell line.
    QStringList lines = text.split(LabGridTexts::LineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QStringList counts = lines.value(0).split(u',');
    int cols = 0;
    int rows = 0;
    if (counts.size() != 2 || !LabGridTexts::readCount(counts[0], LabGridTexts::MaxColumns, &cols)
        || !LabGridTexts::readCount(counts[1], LabGridTexts::MaxRows, &rows)) {
        read.ErrorLine = 1;
        return read;
    }
    read.Cells = EmptyGridCells(cols, rows);
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only the first two commas separate fields, so commas inside the cell text stay in the
        // cell.
        const qsizetype first = line.indexOf(u',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
        int c = 0;
        int r = 0;
        if (second < 0 || !LabGridTexts::readIndex(line.left(first), cols, &c)
            || !LabGridTexts::readIndex(line.mid(first + 1, second - first - 1), rows, &r)) {
            read.ErrorLine = i + 1;
            return read;
        }
        QString cell = line.mid(second + 1);
        cell.replace(LabGridTexts::CrMark, u'\r').replace(LabGridTexts::LfMark, u'\n');
        // A line "2,1,a" in a 4 by 2 grid sets Rows[1][2] to "a".
        read.Cells.Rows[r][c] = cell;
    }
    return read;
}

QString GridStreamErrorMessage(const TGridStreamRead& read)
{
    return QString::fromUtf8(LabGridTexts::BadTemplateMessage).arg(read.ErrorLine);
}

QString LabHourText(const QString& typed, int currentHour)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    // Each format is tried in turn, so "14", "14:30" and "14:30:15" all give "14".
    for (const QString& format : {QStringLiteral("H"), QStringLiteral("H:m"), QStringLiteral("H:m:s")}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid())
            return QString::number(time.hour());
    }
    // Text that is not a time of day, such as "25" or "abc", becomes the current hour.
    return QString::number(currentHour);
}

bool LabPriceCell(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    *value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        *value = trimmed.toDouble(&ok);
    if (!ok)
        *value = 0.0;
    return ok;
}

QString LabPriceCellText(double price)
{
    return QLocale().toString(price, 'f', 2);
}

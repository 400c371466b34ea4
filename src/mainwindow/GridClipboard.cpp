/*
 * Builds clipboard text from a title row and data rows: cells are tab-separated, each line ends in
 * CRLF, every cell is trimmed, and cells that hold line breaks are quoted.
 */
#include "mainwindow/GridClipboard.h"

namespace {
const QString CellSeparator = QStringLiteral("\t");
const QString LineEnd = QStringLiteral("\r\n");
} // namespace

QString GridClipboardCell(const QString& value)
{
    QString text = value.trimmed();
    // A single-line cell goes out bare. A multi-line cell loses its carriage returns and is
    // wrapped in double quotes, so "a\r\nb" becomes "a\nb" in quotes.
    if (!text.contains(QLatin1Char('\n')))
        return text;
    text.remove(QLatin1Char('\r'));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString GridClipboardText(const QStringList& titles, const QList<QStringList>& rows)
{
    QString text = titles.join(CellSeparator) + LineEnd;
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& value : row)
            cells.append(GridClipboardCell(value));
        text += cells.join(CellSeparator) + LineEnd;
    }
    return text;
}

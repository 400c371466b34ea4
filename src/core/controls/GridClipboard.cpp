/*
 * Builds tab-separated clipboard text for record grids, cell by cell through GridClipboardCell,
 * and turns a model cell into the text its field holds.
 */
#include "core/controls/GridClipboard.h"

#include "platform/widgets/DisplayDateFormat.h"

#include <QDateTime>
#include <QModelIndex>

namespace {
const QString CellSeparator = QStringLiteral("\t");
const QString LineEnd = QStringLiteral("\r\n");
} // namespace

QString GridClipboardCell(const QString& value)
{
    QString text = value.trimmed();
    if (!text.contains(QLatin1Char('\n')))
        return text;
    text.remove(QLatin1Char('\r'));
    // For example, a cell holding a, CR LF, b becomes a, LF, b inside double quotes.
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

QString GridCellText(const QModelIndex& cell)
{
    const QVariant check = cell.data(Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False");
    const QString shown = cell.data(Qt::DisplayRole).toString();
    // A time the grid shows to the minute, its date in the chosen format.
    const QDateTime stamp = cell.data(Qt::EditRole).toDateTime();
    // Only a value the grid shows in the minute form is rewritten with seconds; any other display
    // text, such as a date alone, is returned as shown.
    if (!stamp.isValid() || shown != stamp.toString(DisplayDateFormat() + QStringLiteral(" hh:mm")))
        return shown;
    return stamp.toString(DisplayDateFormat() + QStringLiteral(" hh:mm:ss"));
}

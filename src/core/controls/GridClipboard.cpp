#include "core/controls/GridClipboard.h"

#include <QDateTime>
#include <QModelIndex>
#include <QRegularExpression>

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
    static const QRegularExpression minutesShown(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
    if (!minutesShown.match(shown).hasMatch())
        return shown;
    const QDateTime stamp = cell.data(Qt::EditRole).toDateTime();
    return stamp.isValid() ? stamp.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : shown;
}

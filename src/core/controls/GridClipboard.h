#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QModelIndex;

// The text of a record grid for the clipboard: titles first, then one line
// per row; cells joined by TAB, every line ended by CR LF.
QString GridClipboardText(const QStringList& titles, const QList<QStringList>& rows);

// One cell: trimmed; a value that holds a line feed loses its CRs and is put
// in double quotes, so that spreadsheets keep it in one cell.
QString GridClipboardCell(const QString& value);

// A grid cell as its field's text rather than as the grid paints it: a
// check mark becomes "True" or "False" and a time keeps its seconds, so a
// pasted table holds what the record holds.
QString GridCellText(const QModelIndex& cell);

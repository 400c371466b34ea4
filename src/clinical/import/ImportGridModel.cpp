/*
 * Presents a TImportGrid it does not own to Qt item views, read-only, with row numbers from 1 down
 * the side. A grid change made through Change resets the model, so attached views re-read counts,
 * headings and cells.
 */
#include "clinical/import/ImportGridModel.h"

#include "clinical/import/ImportGrid.h"

TImportGridModel::TImportGridModel(TImportGrid* grid, QObject* parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
}

int TImportGridModel::rowCount(const QModelIndex& parent) const
{
    // Only the root has rows, because a table model's cells have no children.
    return parent.isValid() ? 0 : m_grid->RowCount();
}

int TImportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->ColumnCount();
}

QVariant TImportGridModel::data(const QModelIndex& index, int role) const
{
    // The tooltip repeats the cell, so a text cut off by a narrow column can still be read whole.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return m_grid->Cell(index.row(), index.column());
}

QVariant TImportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // Sections past the grid's columns get an empty title.
    return section < m_grid->ColumnCount() ? m_grid->Heading(section) : QString();
}

void TImportGridModel::Change(const std::function<void(TImportGrid&)>& change)
{
    // The reset brackets the whole change, so views read the grid either before or after it, not
    // halfway through.
    beginResetModel();
    change(*m_grid);
    endResetModel();
}

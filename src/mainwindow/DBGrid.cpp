/*
 * A read-only table view that selects single rows and remembers the column widths the user drags,
 * keyed by column index. It puts those widths back whenever its model is replaced, reset or gains
 * columns. The resize handler records a width only while ApplyStoredWidths is not resizing, so a
 * restore never writes back into the store. Column fields and titles come first from the list
 * given to SetColumns and otherwise from the model's header data. ColumnWidths merges the stored
 * and the live widths so a caller can save them and later return them through SetStoredWidths.
 */
#include "mainwindow/DBGrid.h"

#include <QHeaderView>

TDBGrid::TDBGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
{
    setObjectName(name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are the font's line height plus 4 pixels, so they follow the widget's font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::titleClicked);
    // A width the user gives a column outlives the reopening of the data set.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column, int, int newSize) {
            // A size of 0, which a hidden section reports, is not stored.
            if (!m_applyingWidths && newSize > 0)
                m_storedWidths[column] = newSize;
        });
}

void TDBGrid::setModel(QAbstractItemModel* newModel)
{
    // The old model's connections to this grid are removed before the swap, so a reset of a model
    // no longer shown does not reapply widths here.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QTableView::setModel(newModel);
    if (newModel) {
        connect(newModel, &QAbstractItemModel::modelReset, this, &TDBGrid::ApplyStoredWidths);
        connect(newModel, &QAbstractItemModel::columnsInserted, this, &TDBGrid::ApplyStoredWidths);
    }
    // Widths are also applied at once, because a model that already has its columns sends no
    // reset.
    ApplyStoredWidths();
}

void TDBGrid::SetColumns(const QList<Column>& columns)
{
    m_columns = columns;
}

int TDBGrid::ColumnCount() const
{
    // With no model, the count falls back to the configured column list.
    return model() ? model()->columnCount() : int(m_columns.size());
}

QString TDBGrid::ColumnField(int column) const
{
    // An index inside the configured list takes priority over the model's header. Past the end of
    // the list, the field is read from the header's UserRole.
    if (column >= 0 && column < m_columns.size())
        return m_columns[column].Field;
    return model() ? model()->headerData(column, Qt::Horizontal, Qt::UserRole).toString() : QString();
}

QString TDBGrid::ColumnTitle(int column) const
{
    if (column >= 0 && column < m_columns.size())
        return m_columns[column].Title;
    return model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

void TDBGrid::SetStoredWidths(const QMap<int, int>& widths)
{
    m_storedWidths = widths;
    ApplyStoredWidths();
}

void TDBGrid::ApplyStoredWidths()
{
    // With no model the count is 0, so nothing is applied and the stored map waits for a later
    // model.
    const int count = model() ? model()->columnCount() : 0;
    m_applyingWidths = true;
    for (auto it = m_storedWidths.constBegin(); it != m_storedWidths.constEnd(); ++it) {
        // An entry for a column the model lacks, such as key 7 on a 5-column model, is skipped but
        // kept in the map.
        if (it.key() < count && it.value() > 0)
            setColumnWidth(it.key(), it.value());
    }
    m_applyingWidths = false;
}

QMap<int, int> TDBGrid::ColumnWidths() const
{
    // Starting from the stored map keeps the widths of columns the model lacks, and the live
    // widths then overwrite the rest. For example, stored {0:50, 7:90} with 3 columns gives live
    // widths for 0 to 2 plus 7:90.
    QMap<int, int> widths = m_storedWidths;
    const int count = model() ? model()->columnCount() : 0;
    for (int i = 0; i < count; ++i)
        widths[i] = columnWidth(i);
    return widths;
}

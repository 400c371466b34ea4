#include "core/controls/DBGrid.h"

#include "core/errors/ApplicationErrors.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

TDBGrid::TDBGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
{
    setObjectName(name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::titleClicked);
    // A width the user gives a column outlives the reopening of the data set.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int newSize) {
        if (!m_applyingWidths && newSize > 0)
            m_storedWidths[column] = newSize;
    });
}

void TDBGrid::setModel(QAbstractItemModel* newModel)
{
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QTableView::setModel(newModel);
    if (newModel) {
        connect(newModel, &QAbstractItemModel::modelReset, this, &TDBGrid::ApplyStoredWidths);
        connect(newModel, &QAbstractItemModel::columnsInserted, this, &TDBGrid::ApplyStoredWidths);
    }
    ApplyStoredWidths();
}

void TDBGrid::SetColumns(const QList<Column>& columns)
{
    m_columns = columns;
    if (m_model)
        m_model->SetColumns(columns);
}

void TDBGrid::SetColumnSpecs(std::span<const TColumnSpec> specs)
{
    QList<Column> columns;
    m_designWidths.clear();
    // A column is at least as wide as its title, in the header's font.
    const QFontMetrics titleFont(horizontalHeader()->font());
    constexpr int TitleMargin = 16;
    for (const TColumnSpec& spec : specs) {
        const QString title = QString::fromUtf8(spec.Title);
        columns.append({QString::fromLatin1(spec.Field), title});
        const int titleWidth = titleFont.horizontalAdvance(title) + TitleMargin;
        m_designWidths.append(spec.Width == 0 ? 0 : std::max(spec.Width, titleWidth));
    }
    SetColumns(columns);
    ApplyStoredWidths();
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    if (!m_model) {
        m_model = new TDataSetModel(this);
        m_model->SetColumns(m_columns);
        connect(m_model, &QAbstractItemModel::modelReset, this, &TDBGrid::FollowCurrentRecord);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
            FollowCurrentRecord();
            // The scroll range grows only when the view lays out the new row.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (currentIndex().isValid()) {
                        const int sideways = horizontalScrollBar()->value();
                        scrollTo(currentIndex());
                        horizontalScrollBar()->setValue(sideways);
                    }
                },
                Qt::QueuedConnection);
        });
        // The view moves its current row itself when rows go; that is no
        // move of the user's.
        connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_following = true; });
        connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_following = true; });
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TDBGrid::FollowCurrentRecord);
    }
    disconnect(m_recordLink);
    m_source = source;
    m_model->setDataSource(source);
    if (model() != m_model) {
        setModel(m_model);
        disconnect(m_rowLink);
        m_rowLink = connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MoveDataSetTo(current.row()); });
    }
    if (source)
        m_recordLink = connect(source, &TDataSource::recordChanged, this, &TDBGrid::FollowCurrentRecord);
    FollowCurrentRecord();
}

void TDBGrid::FollowCurrentRecord()
{
    if (!m_model || model() != m_model || !selectionModel())
        return;
    // A reset shows every column again: the unseen ones go before the view
    // scrolls to the row, or it would scroll by their width.
    for (int i = 0; i < m_designWidths.size() && i < m_model->columnCount(); ++i) {
        if (m_designWidths[i] == 0 && !isColumnHidden(i))
            setColumnHidden(i, true);
    }
    const int row = m_model->CurrentRow();
    const QModelIndex current = currentIndex();
    m_following = true;
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
    } else if (current.row() != row || !selectionModel()->isRowSelected(row, {})) {
        // A column kept unseen (a key) is no place to stand.
        int column = current.isValid() ? current.column() : 0;
        while (column + 1 < m_model->columnCount() && isColumnHidden(column))
            ++column;
        const QModelIndex target = m_model->index(row, column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Following the record moves the view up or down, never sideways:
        // the columns the user scrolled to stay in sight.
        const int sideways = horizontalScrollBar()->value();
        scrollTo(target);
        horizontalScrollBar()->setValue(sideways);
    }
    m_following = false;
}

void TDBGrid::MoveDataSetTo(int row)
{
    if (m_following || !m_source || !m_source->DataSet() || !m_source->DataSet()->Active())
        return;
    TOEDataSet* dataSet = m_source->DataSet();
    if (row >= 0 && row != m_model->CurrentRow()) {
        // A move posts a pending edit, which may fail; the error goes to the
        // application's handler and the grid stays on the data set's row.
        RunGuarded([&] { dataSet->MoveTo(row); });
        if (m_model->CurrentRow() != row) {
            // Refused: the view finishes selecting the clicked row after this
            // notice, so the data set's row is selected again afterwards.
            QMetaObject::invokeMethod(this, &TDBGrid::FollowCurrentRecord, Qt::QueuedConnection);
        }
    }
    FollowCurrentRecord();
}

int TDBGrid::ColumnCount() const
{
    return model() ? model()->columnCount() : int(m_columns.size());
}

QString TDBGrid::ColumnField(int column) const
{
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
    const int count = model() ? model()->columnCount() : 0;
    m_applyingWidths = true;
    for (int i = 0; i < count; ++i) {
        const int design = m_designWidths.value(i, -1);
        setColumnHidden(i, design == 0);
        const int stored = m_storedWidths.value(i, 0);
        if (design == 0)
            continue;
        if (stored > 0)
            setColumnWidth(i, stored);
        else if (design > 0)
            setColumnWidth(i, design);
    }
    m_applyingWidths = false;
}

QMap<int, int> TDBGrid::ColumnWidths() const
{
    QMap<int, int> widths = m_storedWidths;
    const int count = model() ? model()->columnCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (!isColumnHidden(i))
            widths[i] = columnWidth(i);
    }
    return widths;
}

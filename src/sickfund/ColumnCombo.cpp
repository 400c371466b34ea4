/*
 * A combo box backed by its own QStandardItemModel with a fixed number of columns. The open list
 * shows all of them as a header-less table, and the closed box shows the one column chosen by
 * setModelColumn. Rows are added and read by index through the model, and lookups give empty text
 * or -1 for missing rows.
 */
#include "sickfund/ColumnCombo.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

TColumnComboBox::TColumnComboBox(const char* name, int columns, int shownColumn, QWidget* parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(0, columns, this))
{
    setObjectName(QLatin1String(name));
    setModel(m_model);
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setView(view);
    setModelColumn(shownColumn);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TColumnComboBox::AddRow(const QStringList& columns)
{
    QList<QStandardItem*> items;
    // Each row gets exactly the model's column count: missing texts become empty and extra ones
    // are dropped, so with three columns {"a"} gives a, empty, empty.
    for (int c = 0; c < m_model->columnCount(); ++c)
        items.append(new QStandardItem(columns.value(c)));
    m_model->appendRow(items);
}

void TColumnComboBox::ClearRows()
{
    // Only the rows are removed; the column count set in the constructor stays.
    m_model->removeRows(0, m_model->rowCount());
}

QString TColumnComboBox::ColumnText(int row, int column) const
{
    const QStandardItem* item = m_model->item(row, column);
    return item ? item->text() : QString();
}

QString TColumnComboBox::CurrentColumnText(int column) const
{
    return currentIndex() < 0 ? QString() : ColumnText(currentIndex(), column);
}

int TColumnComboBox::FindInColumn(int column, const QString& text) const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (ColumnText(row, column) == text)
            return row;
    return -1;
}

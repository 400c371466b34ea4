#pragma once

#include "platform/db/TOEDataSet.h"

#include <QAbstractTableModel>

// What a record grid asks of its data set: the row count and the shown
// cells' values, read without moving the current row.
class BenchGridModel : public QAbstractTableModel {
public:
    explicit BenchGridModel(TOEDataSet* dataSet)
        : m_dataSet(dataSet)
    {
    }
    int rowCount(const QModelIndex& = {}) const override { return m_dataSet->Active() ? m_dataSet->rowCount() : 0; }
    int columnCount(const QModelIndex& = {}) const override
    {
        return m_dataSet->Active() ? m_dataSet->FieldCount() : 0;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? m_dataSet->valueAt(index.row(), index.column()) : QVariant();
    }

private:
    TOEDataSet* m_dataSet;
};

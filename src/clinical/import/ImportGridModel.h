#pragma once

#include <QAbstractTableModel>
#include <functional>

class TImportGrid;

// Shows an import grid in a table view: its headings as the column titles,
// its rows as read-only text cells. The grid changes only inside Change().
class TImportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TImportGridModel(TImportGrid* grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void Change(const std::function<void(TImportGrid&)>& change);

private:
    TImportGrid* m_grid;
};

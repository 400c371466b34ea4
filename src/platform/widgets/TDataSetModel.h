#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"

// A grid column: the field it shows and its title (the field name when the
// title is empty).
struct TGridColumn {
    QString Field;
    QString Title;
};

// The rows of a data source's data set as a table for grids.
//
// Rows are the data set's rows (plus the row being inserted, shown last);
// cells are read through TOEDataSet::ValueAt, so a view reads only the rows
// it shows and the data set fetches them in blocks. The row being edited or
// inserted shows the edit buffer. Follows the data source when it is given
// another data set.
//
// Roles: DisplayRole the text a doctor reads (dates in DisplayDateFormat(),
// date-times with hh:mm after it, NULL empty, booleans none); CheckStateRole the check
// state of boolean fields; EditRole the stored value; horizontal header
// DisplayRole the title, UserRole the field name.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);

    TDataSource* DataSource() const { return m_source; }
    void setDataSource(TDataSource* source);

    // An empty list shows every field of the data set in order.
    void SetColumns(const QList<TGridColumn>& columns);
    QList<TGridColumn> Columns() const { return m_columns; }

    // The field name of a column (empty out of range) and the column of a
    // field (case ignored; -1 when not shown).
    QString FieldOfColumn(int column) const;
    int ColumnOfField(const QString& field) const;

    // The model row of the data set's current record (the inserted row while
    // inserting); -1 when there is none.
    int CurrentRow() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // How a stored value reads in a grid cell.
    static QString DisplayText(const QVariant& value, TFieldType type);

private:
    struct ShownColumn {
        QString field;
        QString title;
        int index = -1; // field index in the data set; -1 when it has none
    };

    TOEDataSet* dataSet() const;
    void attach();
    void reset();
    void resolveColumns();
    int wantedRowCount() const;
    void syncRows();
    void rowChanged(int row);
    void fieldChanged(TField* field);
    QVariant cellValue(int row, int fieldIndex) const;
    // Rows another workstation's lock kept from being read show empty for
    // a moment, and the view is asked to paint them again.
    void retryLockedRows() const;

    QPointer<TDataSource> m_source;
    mutable bool m_lockedOut = false;
    QPointer<TOEDataSet> m_attached;
    QList<QMetaObject::Connection> m_links;
    QList<TGridColumn> m_columns;
    QList<ShownColumn> m_shown;
    int m_rows = 0;
};

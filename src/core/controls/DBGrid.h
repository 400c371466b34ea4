#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QTableView>
#include <span>

#include "platform/widgets/TDataSetModel.h"

class TDataSource;

// A column of a record grid as a page's table gives it: field, Latvian
// title and width in pixels; a width of 0 keeps the column in its place
// (its index counts for stored widths and sorting) but never shows it.
struct TColumnSpec {
    const char* Field;
    const char* Title;
    int Width;
};

// A record grid of the main window: a table view over a data source with
// its own column list (field and title; none means every field of the data
// set). Column widths given before the columns exist are kept and applied
// when the data set opens.
//
// With a data source the grid shows its data set read-only through a
// TDataSetModel: the selected row follows the data set's current record,
// and a click or a keyboard move makes that row the current record.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    using Column = TGridColumn;

    TDBGrid(const QString& name, QWidget* parent = nullptr);

    void SetColumns(const QList<Column>& columns);
    // The columns with their design widths (used where no width is stored).
    void SetColumnSpecs(std::span<const TColumnSpec> specs);
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return m_source; }
    TDataSetModel* DataSetModel() const { return m_model; }

    int ColumnCount() const;
    QString ColumnField(int column) const;
    QString ColumnTitle(int column) const;

    // Widths by column index: applied now where the column exists, and
    // kept for columns that appear later.
    void SetStoredWidths(const QMap<int, int>& widths);
    // The widths to store: every present column, and the kept ones.
    QMap<int, int> ColumnWidths() const;

    void setModel(QAbstractItemModel* model) override;

signals:
    void titleClicked(int column);

private:
    void ApplyStoredWidths();
    void FollowCurrentRecord();
    void MoveDataSetTo(int row);

    QList<Column> m_columns;
    TDataSource* m_source = nullptr;
    TDataSetModel* m_model = nullptr;
    QMap<int, int> m_storedWidths;
    QList<int> m_designWidths;
    bool m_applyingWidths = false;
    bool m_following = false;
    QMetaObject::Connection m_recordLink;
    QMetaObject::Connection m_rowLink;
};

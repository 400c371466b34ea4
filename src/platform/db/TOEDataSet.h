#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include "platform/db/TEvent.h"
#include "platform/db/TField.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class THdbc;
class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// An edit or insert under way, as a data set holds it: kept while the data
// set closes with its connection, and taken up again once it is open again.
struct TPendingEdit {
    TDataSetState State = dsBrowse; // dsEdit or dsInsert
    QVariantList Params;            // what the data set was opened with
    QStringList Fields;
    QVariant Locator; // the edited row's key or row id
    QVariantList Values;
    // The row as it was read when the edit began: the save compares with it.
    QVariantList Original;
    bool Modified = false;
};

// A record data set over one connection: the rows of a SELECT, edited
// through generated INSERT/UPDATE/DELETE statements on `TableName`.
//
// Parameters (":name") take the value of the master data source's field of
// the same name (case ignored), else a value given with SetParam, else NULL.
// An open detail reopens when the master's current row changes; a closed one
// stays closed. Rows are read in blocks as they are needed: the keys of the
// result first, then the rows around the one asked for.
//
// Events are lists that any number of listeners join (TEvent); a listener
// that calls Abort() refuses its operation silently (the method returns
// false and nothing changes) and the listeners after it do not run. A database
// failure throws EODBC; a use the program must never make (a missing field,
// a write outside an edit, a read-only data set written) throws EDataMisuse.
class TOEDataSet : public QObject {
    Q_OBJECT
public:
    using Event = TEvent<TOEDataSet*>;

    explicit TOEDataSet(THdbc* hdbc, QObject* parent = nullptr);
    ~TOEDataSet() override;

    THdbc* Hdbc() const { return m_hdbc; }
    void SetHdbc(THdbc* hdbc);

    QString SQL() const { return m_sql; }
    void SetSQL(const QString& sql); // closes the data set when it is open

    // The table written by Post and Delete; empty: the data set only reads.
    QString TableName;
    // The key that finds a row again (the table's single-column primary
    // key when left empty). An autonumber key is given by the database and
    // never written; any other key is written like every other column. A
    // table without such a key has its rows found by SQLite's row id.
    QString KeyField;
    // An UPDATE that finds no row (changed or deleted meanwhile) is an
    // error; when false the edit is written by key alone and a vanished row
    // passes silently.
    bool UpdateMustChangeRow = true;

    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* master);
    void SetParam(const QString& name, const QVariant& value);
    QVariant ParamValue(const QString& name) const;

    void AddCalcField(const QString& name, TFieldType type);

    // Life.
    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Reads the rows again and stays on the same record when it still exists.
    void Refresh();

    // Navigation. A move posts a pending edit first.
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    int MoveBy(int distance);
    bool MoveTo(int index);                     // 0-based
    int RecNo() const { return m_current + 1; } // 1-based; 0 when empty
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return RowCount() == 0; }
    // Rows in the database now, by a counting query.
    int RecordCount();
    bool Locate(const QString& field, const QVariant& value, TLocateOptions options = 0);

    // Editing. Each returns false when an event refused the operation.
    TDataSetState State() const { return m_state; }
    // An edit or an insert is under way.
    bool IsEditing() const { return m_state == dsEdit || m_state == dsInsert; }
    bool Append();
    bool Insert();
    bool Edit();
    bool Post();
    void Cancel();
    bool Delete();
    // Posts a pending edit (as a move does).
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }
    // The edit or insert under way, once the bound controls have written
    // what they hold; none while the data set browses.
    std::optional<TPendingEdit> PendingEdit();
    // Takes the edit up again, the data set being open on the same rows
    // (the same parameters) and browsing: an edit on its row, found again by
    // its key, an insert as a new row. The rules of a new record and of an
    // edit's start do not run again (their defaults are in the values, their
    // checks were made); AfterEdit or AfterInsert runs as at the start, then
    // AfterResumeEdit. The save still compares with the row as it was first
    // read, so that what another workstation saved meanwhile is not
    // overwritten unseen. False when it cannot be taken up: the data set is
    // closed, editing, opened for other parameters, or the edited row is gone.
    bool ResumeEdit(const TPendingEdit& edit);
    // A data set with a table that is, for a while, only read (a search
    // result): edits, inserts and deletes are refused until it is cleared.
    bool ReadOnly = false;
    bool CanModify() const { return !TableName.isEmpty() && !ReadOnly; }

    // Fields.
    TField* FieldByName(const QString& name) const; // throws EDataMisuse when missing
    TField* FindField(const QString& name) const;   // nullptr when missing
    TField* Field(int index) const { return m_fields.at(size_t(index)).get(); }
    int FieldCount() const { return int(m_fields.size()); }
    QStringList FieldNames() const;

    // Rows known to the data set (fetched or not) and the value of one
    // field in any row, for grids; neither moves the current row.
    int RowCount() const { return int(m_rows.size()); }
    // The first rows, this many, stand in the order the query gave them;
    // rows this data set has added since it read them follow.
    int OrderedRowCount() const { return m_orderedRows; }
    QVariant ValueAt(int row, int field);
    // Whether the row's values are held (ValueAt reads none from the database).
    bool RowHeld(int row) const { return row >= 0 && row < RowCount() && m_rows[row].has_value(); }
    // The same value, but a row not held yet is not read with its block:
    // this value alone is read (a search that looks at a few rows of a long
    // list). Nothing of the row is kept.
    QVariant PeekValueAt(int row, int field);

    // Events.
    Event OnNewRecord, BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel,
        AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, AfterOpen, BeforeOpen, BeforeClose,
        AfterClose, OnCalcFields;
    TEvent<TOEDataSet*, TUpdateKind> OnUpdateRecord;
    // Joined, it runs inside a transaction of its own around an insert, just
    // before the row is written: a check of what the row depends on, made
    // under the database's write lock that the check takes, cannot be
    // overtaken by another workstation. What it throws refuses the insert
    // (the transaction rolls back, the row stays in insert state).
    Event BeforeInsertWrite;
    // Joined, it runs when an edit written by key alone (UpdateMustChangeRow
    // false) finds its row gone; what it throws fails the post, with the
    // edit kept. With no listener the vanished row passes silently.
    Event OnUpdateMissedRow;
    // Runs when ResumeEdit has taken an edit or insert up again, after
    // AfterEdit or AfterInsert: for rules that follow what typing the
    // values did (the values come back without a change of each field).
    Event AfterResumeEdit;
    // Every listener of every event above leaves: from now on the data set
    // calls no code of its owner (an owner that is going away).
    void DetachEvents();

    // Rows read per block.
    static constexpr int BlockSize = 100;

    // Field plumbing used by TField.
    QVariant FieldValue(int index) const;
    QVariant FieldOldValue(int index) const;
    void SetFieldValue(int index, const QVariant& value);

signals:
    // The current record is another one or was read anew (scroll, open,
    // close, post, cancel, delete, refresh).
    void recordChanged();
    void fieldChanged(TField* field);
    void stateChanged();
    // Before a post: bound controls write their pending values.
    void updateData();
    // Rows appeared or went (open, close, refresh, insert, delete).
    void rowsReset();
    void rowUpdated(int row);

private:
    struct ColumnInfo {
        QString type;
        bool notNull = false;
        bool primaryKey = false;
    };
    using Row = QVariantList;

    QString innerSql() const;
    QVariantList boundValues(const QStringList& names) const;
    QStringList parameterNames() const;
    void runQuery(const QString& sql, const QVariantList& values, const std::function<void(const Row&)>& row,
        QStringList* columns = nullptr);
    void readTableInfo();
    TFieldType typeOf(const QString& column, const QVariant& sample) const;
    void buildFields(const QStringList& columns, const Row* sample);
    void loadAll();
    void loadKeys();
    const Row& rowAt(int index);
    void fetchBlock(int index);
    // The row that the key (or the row id) names, re-read after a write.
    std::optional<Row> readRowByLocator(const QVariant& locator);
    // The query, with the row id in front of its columns when rows are
    // found by row id.
    QString readSql() const;
    bool rowIdReadable();
    bool hasLocator() const { return m_keyColumn >= 0 || m_byRowId; }
    // The row whose key (or row id) this is; -1 when none has it.
    int rowOfLocator(const QVariant& locator) const;
    bool writesColumn(int index) const;
    QString rowCondition(const QStringList& comparisons) const;
    void calculate(Row& row);
    bool fire(Event& event);
    bool fireUpdate(TUpdateKind kind);
    bool scrollTo(int index);
    void setState(TDataSetState state);
    int keyColumn() const { return m_keyColumn; }
    void applyInsert();
    // The insert, inside its own transaction when BeforeInsertWrite has a listener;
    // false when that refused it silently.
    bool writeInsert();
    void applyUpdate();
    void applyDelete();
    bool isTableColumn(const QString& name) const;
    void masterChanged();
    void reopenKeepingPosition();

    THdbc* m_hdbc;
    QString m_sql;
    QPointer<TDataSource> m_master;
    QHash<QString, QVariant> m_params; // lower-case name
    QVariantList m_openedWith;

    QList<std::pair<QString, TFieldType>> m_calcDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, int> m_fieldIndex;          // lower-case name
    int m_dataColumns = 0;                     // fields from the query; calculated ones follow
    QHash<QString, ColumnInfo> m_tableColumns; // lower-case name
    int m_keyColumn = -1;
    bool m_tableAutoincrement = false; // the table's integer key is an autonumber
    bool m_keyIsAutonumber = false;
    bool m_byRowId = false; // m_keys hold row ids: the table has no key of its own

    // One entry per row; key mode keeps the keys and reads rows lazily.
    // m_keys holds each row's key (or row id) whenever rows have one.
    QList<std::optional<Row>> m_rows;
    QVariantList m_keys;
    bool m_keyMode = false;
    int m_orderedRows = 0;

    TDataSetState m_state = dsInactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    Row m_buffer;   // the row being edited or inserted
    Row m_original; // its values before the edit
    int m_insertAt = -1;
    bool m_modified = false;
    Row* m_calcRow = nullptr;
};

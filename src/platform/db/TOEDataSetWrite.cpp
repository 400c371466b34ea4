// Editing of TOEDataSet: the edit buffer, the events around it and the
// generated INSERT/UPDATE/DELETE statements.
#include "platform/db/TOEDataSet.h"

#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/THdbc.h"
#include "platform/db/TTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    const QVariant x = SqlDialect::ToStorage(a);
    const QVariant y = SqlDialect::ToStorage(b);
    if (isNull(x) || isNull(y))
        return isNull(x) == isNull(y);
    return x == y && x.toString() == y.toString();
}

struct Written {
    qint64 rows = 0;
    qint64 lastId = 0;
};

Written execute(THdbc* hdbc, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(hdbc->Database());
    hdbc->ExecBound(query, sql, values);
    return {query.numRowsAffected(), query.lastInsertId().toLongLong()};
}

} // namespace

// During OnCalcFields (m_calcRow set) only calculated fields may be given values, and they go into
// the row being calculated. Otherwise the data set must be editing and the field must be neither
// calculated nor read-only.
void TOEDataSet::SetFieldValue(int index, const QVariant& value)
{
    TField* field = Field(index);
    if (m_calcRow) {
        if (!field->Calculated())
            throw EDataMisuse(
                QStringLiteral("Laukam \"%1\" rēķināšanas laikā vērtību nevar dot.").arg(field->FieldName()));
        (*m_calcRow)[index] = value;
        return;
    }
    if (!IsEditing())
        throw EDataMisuse(QStringLiteral("Datu kopa %1 netiek rediģēta.").arg(objectName()));
    if (field->Calculated() || field->ReadOnly)
        throw EDataMisuse(QStringLiteral("Lauku \"%1\" nevar mainīt.").arg(field->FieldName()));
    // A value equal to the buffer's and of the same type is no change: Modified stays as it was
    // and fieldChanged is not emitted.
    if (sameValue(m_buffer[index], value) && m_buffer[index].typeId() == value.typeId())
        return;
    m_buffer[index] = value;
    m_modified = true;
    emit fieldChanged(field);
}

// Only EAbort is a silent refusal; anything else a listener throws passes on to the caller of Post
// or Delete.
bool TOEDataSet::fireUpdate(TUpdateKind kind)
{
    if (OnUpdateRecord.IsEmpty())
        return true;
    try {
        OnUpdateRecord(this, kind);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

void TOEDataSet::CheckBrowseMode()
{
    if (!IsEditing())
        return;
    // Bound controls write first so that m_modified reflects what they hold. An untouched edit is
    // cancelled rather than posted, so BeforeCancel and AfterCancel run instead of the post
    // events.
    emit updateData();
    if (m_modified)
        Post();
    else
        Cancel();
}

bool TOEDataSet::Edit()
{
    // A second Edit while editing runs no events. On an empty data set the edit becomes an append.
    if (IsEditing())
        return true;
    if (!Active())
        throw EDataMisuse(QStringLiteral("Datu kopa nav atvērta."));
    if (ReadOnly)
        throw EDataMisuse(QStringLiteral("Datu kopu %1 var tikai lasīt.").arg(objectName()));
    if (IsEmpty())
        return Append();
    if (!fire(BeforeEdit))
        return false;
    // m_original keeps the row as read; applyUpdate writes only the columns that differ from it
    // and matches the database row against it.
    m_buffer = rowAt(m_current);
    m_original = m_buffer;
    m_modified = false;
    setState(dsEdit);
    emit recordChanged();
    fire(AfterEdit);
    return true;
}

bool TOEDataSet::Append()
{
    if (!Active())
        throw EDataMisuse(QStringLiteral("Datu kopa nav atvērta."));
    if (ReadOnly)
        throw EDataMisuse(QStringLiteral("Datu kopu %1 var tikai lasīt.").arg(objectName()));
    // A pending edit is saved (or cancelled) before the new record starts.
    CheckBrowseMode();
    if (!fire(BeforeInsert))
        return false;
    // The new buffer holds one invalid (NULL) value per field, calculated ones included. Nothing
    // is added to m_rows until the post.
    m_buffer = Row(FieldCount());
    m_original = m_buffer;
    m_insertAt = RowCount();
    m_modified = false;
    setState(dsInsert);
    if (!OnNewRecord.IsEmpty()) {
        try {
            OnNewRecord(this);
        } catch (const EAbort&) {
            // A listener may already have left insert state itself; only when it has not is the
            // insert dropped here.
            if (m_state == dsInsert) {
                m_buffer.clear();
                m_modified = false;
                setState(dsBrowse);
            }
            emit recordChanged();
            return false;
        }
    }
    emit recordChanged();
    fire(AfterInsert);
    return true;
}

bool TOEDataSet::Insert()
{
    // A new row is posted at the end of the rows in either case, so that
    // after the insert the data set stands on its last row.
    return Append();
}

bool TOEDataSet::Post()
{
    if (!IsEditing())
        return true;
    // Controls write before BeforePost, so its listeners see the values being saved. The read-only
    // check follows BeforePost, so that event still runs on a read-only data set before the throw.
    emit updateData();
    if (!fire(BeforePost))
        return false;
    const bool inserting = m_state == dsInsert;
    if (TableName.isEmpty() || ReadOnly)
        throw EDataMisuse(QStringLiteral("Datu kopu %1 var tikai lasīt.").arg(objectName()));
    if (!fireUpdate(inserting ? ukInsert : ukModify))
        return false;
    if (inserting) {
        // A refused insert leaves the data set in insert state with its buffer intact.
        if (!writeInsert())
            return false;
    } else {
        applyUpdate();
    }
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    setState(dsBrowse);
    // An insert adds a row, so the whole row list is announced; an update changes only the current
    // row.
    if (inserting)
        emit rowsReset();
    else
        emit rowUpdated(m_current);
    emit recordChanged();
    fire(AfterPost);
    return true;
}

void TOEDataSet::Cancel()
{
    if (!IsEditing())
        return;
    // A refusing BeforeCancel keeps the edit and its buffer.
    if (!fire(BeforeCancel))
        return;
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    setState(dsBrowse);
    emit recordChanged();
    fire(AfterCancel);
}

std::optional<TPendingEdit> TOEDataSet::PendingEdit()
{
    if (!IsEditing())
        return std::nullopt;
    emit updateData();
    TPendingEdit edit;
    edit.State = m_state;
    edit.Params = m_openedWith;
    edit.Fields = FieldNames();
    // Only an edit of a row that has a key or row id gets a Locator; an insert carries none, and
    // an edit without one cannot be resumed.
    if (m_state == dsEdit && hasLocator())
        edit.Locator = m_keys.value(m_current);
    edit.Values = m_buffer;
    edit.Original = m_original;
    edit.Modified = m_modified;
    return edit;
}

bool TOEDataSet::ResumeEdit(const TPendingEdit& edit)
{
    if (m_state != dsBrowse || edit.Values.isEmpty() || edit.Fields != FieldNames() || edit.Params != m_openedWith)
        return false;
    if (edit.State == dsEdit) {
        // Moving to the row fires the scroll events; a refused BeforeScroll makes the resume fail.
        const int row = edit.Locator.isValid() && hasLocator() ? rowOfLocator(edit.Locator) : -1;
        if (row < 0 || !scrollTo(row))
            return false;
    } else if (edit.State == dsInsert) {
        // A resumed insert, like a new one, is appended at the end when posted.
        m_insertAt = RowCount();
    } else {
        return false;
    }
    m_buffer = edit.Values;
    m_original = edit.Original;
    m_modified = edit.Modified;
    setState(edit.State);
    emit recordChanged();
    fire(edit.State == dsEdit ? AfterEdit : AfterInsert);
    fire(AfterResumeEdit);
    return true;
}

bool TOEDataSet::Delete()
{
    if (m_state == dsInsert) {
        Cancel();
        return true;
    }
    // An edit under way is cancelled, not saved, before the row is deleted.
    if (!Active() || IsEmpty())
        return false;
    if (m_state == dsEdit)
        Cancel();
    if (!fire(BeforeDelete))
        return false;
    if (TableName.isEmpty() || ReadOnly)
        throw EDataMisuse(QStringLiteral("Datu kopu %1 var tikai lasīt.").arg(objectName()));
    if (!fireUpdate(ukDelete))
        return false;
    applyDelete();
    m_rows.removeAt(m_current);
    // A deleted row from the query's part shortens that part. m_keys is shorter than m_rows, or
    // empty, when rows have no locator, hence the guard.
    if (m_current < m_orderedRows)
        --m_orderedRows;
    if (m_current < m_keys.size())
        m_keys.removeAt(m_current);
    // Deleting the last of three rows (index 2) leaves index 1 current. Deleting the only row
    // leaves -1, and Eof and Bof both become true.
    if (m_current >= RowCount())
        m_current = RowCount() - 1;
    m_eof = m_bof = IsEmpty();
    emit rowsReset();
    emit recordChanged();
    fire(AfterDelete);
    fire(AfterScroll);
    return true;
}

// ---------------------------------------------------------------- statements

namespace {

// Text the user left empty is stored as NULL where the column allows it.
QVariant storedValue(const QVariant& value, bool notNull)
{
    // For example, "" in a nullable column becomes NULL, while "" in a NOT NULL column is written
    // as "".
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty() && !notNull)
        return QVariant();
    return value;
}

} // namespace

bool TOEDataSet::writesColumn(int index) const
{
    // An autonumber key, calculated fields and query columns absent from the table are never
    // written.
    return !(index == m_keyColumn && m_keyIsAutonumber) && isTableColumn(Field(index)->FieldName());
}

// The WHERE condition that names the row. Without a key or a row id the
// row's values name it, and only one of several identical rows is meant.
QString TOEDataSet::rowCondition(const QStringList& comparisons) const
{
    const QString condition = comparisons.join(u" AND ");
    if (hasLocator())
        return condition;
    // Without a locator, the comparisons may match several identical rows; the subquery narrows
    // them to the first row id that matches.
    return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
        .arg(SqlDialect::QuoteName(TableName), condition);
}

void TOEDataSet::applyInsert()
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // NULL values are left out, so the database's column defaults apply. With every value NULL,
    // the statement is DEFAULT VALUES.
    for (int i = 0; i < m_dataColumns; ++i) {
        if (!writesColumn(i))
            continue;
        const QString& name = Field(i)->FieldName();
        const QVariant value = storedValue(m_buffer[i], m_tableColumns.value(name.toLower()).notNull);
        if (isNull(value))
            continue; // the column's default applies
        columns.append(SqlDialect::QuoteName(name));
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlDialect::QuoteName(TableName))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(SqlDialect::QuoteName(TableName), columns.join(u", "), marks.join(u", "));
    const Written written = execute(m_hdbc, sql, values);

    // A key the program gave names the new row; an autonumber (or an
    // integer key left empty) is the row id the database chose.
    const bool givenKey = m_keyColumn >= 0 && !m_keyIsAutonumber && !isNull(m_buffer[m_keyColumn]);
    // The last insert id serves as the locator unless the program supplied a non-autonumber key.
    const QVariant locator = givenKey ? m_buffer[m_keyColumn] : QVariant(written.lastId);
    Row row = m_buffer;
    if (hasLocator()) {
        // Re-reading the row brings back values the database supplied, such as defaults and the
        // new key. When the row cannot be read, the buffer is kept with the key filled in.
        if (auto stored = readRowByLocator(locator))
            row = *stored;
        else if (m_keyColumn >= 0)
            row[m_keyColumn] = locator;
        m_keys.append(m_byRowId ? locator : row[m_keyColumn]);
    } else {
        // With no way to read the row back, the buffer itself becomes the held row, with its
        // calculated fields worked out here.
        calculate(row);
    }
    // The row is always appended at the end, whatever m_insertAt held, and becomes current.
    m_rows.append(row);
    m_current = RowCount() - 1;
    m_bof = false;
    m_eof = false;
}

bool TOEDataSet::writeInsert()
{
    if (BeforeInsertWrite.IsEmpty()) {
        applyInsert();
        return true;
    }
    TTransaction transaction(m_hdbc);
    if (!fire(BeforeInsertWrite))
        return false;
    // The sizes and position are saved so that a failed commit also removes the appended row from
    // memory before the exception passes on.
    const qsizetype rows = m_rows.size();
    const qsizetype keys = m_keys.size();
    const int current = m_current;
    const bool bof = m_bof;
    const bool eof = m_eof;
    applyInsert();
    try {
        transaction.Commit();
    } catch (...) {
        // The row is not in the database: it is not held either.
        m_rows.resize(rows);
        m_keys.resize(keys);
        m_current = current;
        m_bof = bof;
        m_eof = eof;
        throw;
    }
    return true;
}

void TOEDataSet::applyUpdate()
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_dataColumns; ++i) {
        if (!writesColumn(i))
            continue;
        const QString& name = Field(i)->FieldName();
        const QVariant value = storedValue(m_buffer[i], m_tableColumns.value(name.toLower()).notNull);
        // Only changed columns are set. For example, a buffer that differs from m_original in just
        // one column gives "UPDATE t SET "name" = ? WHERE …".
        if (sameValue(value, m_original[i]))
            continue;
        sets.append(SqlDialect::QuoteName(name) + QStringLiteral(" = ?"));
        values.append(value);
    }
    // When nothing differs, the held row returns to the values read and no statement runs.
    if (sets.isEmpty()) {
        m_rows[m_current] = m_original;
        return;
    }
    QStringList where;
    const bool byLocatorOnly = hasLocator() && !UpdateMustChangeRow;
    if (m_byRowId) {
        where.append(QStringLiteral("rowid = ?"));
        values.append(m_keys.value(m_current));
    }
    for (int i = 0; i < m_dataColumns; ++i) {
        const QString& name = Field(i)->FieldName();
        // The key is compared with its original value, so an edit that changes the key still finds
        // the old row.
        if (i == m_keyColumn) {
            where.append(SqlDialect::QuoteName(name) + QStringLiteral(" = ?"));
            values.append(m_original[i]);
        } else if (!byLocatorOnly && isTableColumn(name)) {
            // The row as it was read: a change by someone else meanwhile
            // makes the UPDATE miss.
            where.append(SqlDialect::QuoteName(name) + QStringLiteral(" IS ?"));
            values.append(m_original[i]);
        }
    }
    const Written written = execute(m_hdbc,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(SqlDialect::QuoteName(TableName), sets.join(u", "), rowCondition(where)),
        values);
    // A missed UPDATE either throws or, when only the locator is compared, goes to
    // OnUpdateMissedRow. With no listener there, it passes silently.
    if (written.rows == 0 && UpdateMustChangeRow)
        throw EODBC::FromDriver(
            QStringLiteral("Ierakstu nevar saglabāt: kopš nolasīšanas cits lietotājs to ir mainījis vai dzēsis."));
    if (written.rows == 0)
        OnUpdateMissedRow(this);
    Row row = m_buffer;
    if (hasLocator()) {
        // The buffer's key is used rather than m_keys, since the edit may have changed it.
        const QVariant locator = m_byRowId ? m_keys.value(m_current) : m_buffer[m_keyColumn];
        if (auto stored = readRowByLocator(locator))
            row = *stored;
        m_keys[m_current] = m_byRowId ? locator : row[m_keyColumn];
    } else {
        calculate(row);
    }
    m_rows[m_current] = row;
}

void TOEDataSet::applyDelete()
{
    // rowAt may read the row's block from the database first; the comparison values come from it.
    const Row row = rowAt(m_current);
    QStringList where;
    QVariantList values;
    if (m_byRowId) {
        where.append(QStringLiteral("rowid = ?"));
        values.append(m_keys.value(m_current));
    }
    // The row id alone names the row when there is one; otherwise the key column alone, and
    // without a key, every table column.
    for (int i = 0; i < m_dataColumns && !m_byRowId; ++i) {
        if (m_keyColumn >= 0 ? i != m_keyColumn : !isTableColumn(Field(i)->FieldName()))
            continue;
        where.append(SqlDialect::QuoteName(Field(i)->FieldName()) + QStringLiteral(" IS ?"));
        values.append(row[i]);
    }
    // This happens only when the query has no column of the table, so nothing could name the row.
    if (where.isEmpty())
        throw EDataMisuse(QStringLiteral("Datu kopā %1 nav atslēgas, pēc kuras dzēst.").arg(objectName()));
    execute(m_hdbc,
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(SqlDialect::QuoteName(TableName), rowCondition(where)), values);
}

/*
 * A data set over one SQL query on a THdbc. Open reads the table's schema and picks a key, then
 * either loads every row (loadAll) or, when the key column is in the query, only the keys in list
 * order with empty row slots (loadKeys) that fetchBlock fills as rowAt reaches them. m_keys holds
 * one locator per row, the key value or SQLite's row id, which Refresh, readRowByLocator and
 * Locate use to find rows again. Parameter values come from a master's current record first, then
 * from SetParam. Navigation goes through scrollTo, where an EAbort from a Before event cancels the
 * step.
 */
#include "platform/db/TOEDataSet.h"

#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/KeysQuery.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

QString keyText(const QVariant& key)
{
    // Locators compare as text, so an integer 5 and the text "5" meet at the same entry in
    // fetchBlock and rowOfLocator.
    return key.toString();
}

int columnIndex(const QStringList& columns, const QString& name)
{
    // An empty name is no column at all, not one with an empty name; the search ignores case, so
    // KeyField "ID" finds column "id".
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TFieldType typeFromDeclaration(QString declared)
{
    // The order of the tests decides: "SMALLINT" comes before the general "INT", "DATETIME" hits
    // DATE first, and "LONGTEXT" is kept out of the integers by its TEXT and caught as memo. So
    // "INTEGER" gives ftInteger, "TEXT" alone ftMemo, but "TEXT(50)" and "VARCHAR(40)" ftString.
    declared = declared.toUpper();
    if (declared.isEmpty())
        return ftUnknown;
    if (declared.contains(u"BOOL") || declared == u"BIT" || declared.contains(u"YESNO"))
        return ftBoolean;
    if (declared.contains(u"DATE") || declared.contains(u"TIME"))
        return ftDateTime;
    if (declared.contains(u"CURRENCY") || declared.contains(u"MONEY"))
        return ftCurrency;
    if (declared.contains(u"SMALLINT") || declared.contains(u"BYTE") || declared.contains(u"TINYINT"))
        return ftSmallint;
    if (declared.contains(u"INT") || declared.contains(u"COUNTER")
        || (declared.contains(u"LONG") && !declared.contains(u"TEXT")))
        return ftInteger;
    if (declared.contains(u"MEMO") || declared.contains(u"LONGTEXT") || declared == u"TEXT"
        || declared.contains(u"CLOB"))
        return ftMemo;
    if (declared.contains(u"CHAR") || declared.contains(u"TEXT"))
        return ftString;
    if (declared.contains(u"REAL") || declared.contains(u"FLOA") || declared.contains(u"DOUB")
        || declared.contains(u"NUMERIC") || declared.contains(u"DECIMAL"))
        return ftFloat;
    return ftUnknown;
}

int sizeFromDeclaration(const QString& declared)
{
    // "VARCHAR(40)" gives 40; no parentheses, a zero or negative number, or "DECIMAL(10,2)", whose
    // "10,2" is not an integer, gives 0.
    const auto open = declared.indexOf(u'(');
    const auto close = declared.indexOf(u')', open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int size = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && size > 0 ? size : 0;
}

TFieldType typeFromValue(const QVariant& value)
{
    // Used only when the declaration says nothing; any other type, such as a date or text value,
    // counts as ftString.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return ftInteger;
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    default:
        return ftString;
    }
}

// The hidden column that carries SQLite's row id of a table without a key.
const QString RowIdColumnName = QStringLiteral("ordivale_rowid");

// The query with the row id as its first column; empty when the query's
// shape does not allow it (DISTINCT, not a SELECT).
QString withRowIdColumn(const QString& sql)
{
    // A query starting with SELECT DISTINCT or SELECT ALL, or not with SELECT, gets no row id.
    // "select a, b from t" becomes "select rowid AS ordivale_rowid, a, b from t".
    static const QRegularExpression selectStart(QStringLiteral(R"(^\s*SELECT\s+(?!(DISTINCT|ALL)\b))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = selectStart.match(sql);
    if (!match.hasMatch())
        return {};
    return sql.left(match.capturedEnd()) + QStringLiteral("rowid AS %1, ").arg(RowIdColumnName)
        + sql.mid(match.capturedEnd());
}

} // namespace

TOEDataSet::TOEDataSet(THdbc* hdbc, QObject* parent)
    : QObject(parent)
    , m_hdbc(nullptr)
{
    SetHdbc(hdbc);
}

TOEDataSet::~TOEDataSet() = default;

void TOEDataSet::SetHdbc(THdbc* hdbc)
{
    if (m_hdbc == hdbc)
        return;
    // Rows read on the old connection are dropped before the switch, and its aboutToDisconnect
    // link is cut so its closing no longer closes this data set.
    Close();
    if (m_hdbc)
        disconnect(m_hdbc, nullptr, this, nullptr);
    m_hdbc = hdbc;
    if (hdbc)
        connect(hdbc, &THdbc::aboutToDisconnect, this, &TOEDataSet::Close);
}

void TOEDataSet::SetSQL(const QString& sql)
{
    Close();
    m_sql = sql;
}

TDataSource* TOEDataSet::MasterSource() const
{
    return m_master;
}

void TOEDataSet::SetMasterSource(TDataSource* master)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (master)
        connect(master, &TDataSource::recordChanged, this, &TOEDataSet::masterChanged);
}

void TOEDataSet::SetParam(const QString& name, const QVariant& value)
{
    // The key has the same form ParamValue looks up: ":CustId" and "custid" are one parameter.
    m_params.insert((name.startsWith(u':') ? name.mid(1) : name).toLower(), value);
}

QVariant TOEDataSet::ParamValue(const QString& name) const
{
    const QString key = name.startsWith(u':') ? name.mid(1) : name;
    // A field of the master's open data set wins over a value set with SetParam; with the master
    // closed the SetParam value is used, and an unset name gives an invalid QVariant.
    if (m_master && m_master->DataSet() && m_master->DataSet()->Active()) {
        if (TField* field = m_master->DataSet()->FindField(key))
            return field->Value();
    }
    return m_params.value(key.toLower());
}

void TOEDataSet::AddCalcField(const QString& name, TFieldType type)
{
    m_calcDefs.append({name, type});
    // With the fields gone, the next open builds them anew, the new calculated field included.
    m_fields.clear();
    m_fieldIndex.clear();
}

// ---------------------------------------------------------------- queries

QString TOEDataSet::innerSql() const
{
    QString sql = m_sql.trimmed();
    // Trailing semicolons go because the text is wrapped in "SELECT * FROM (...)" and other outer
    // queries, where a ";" inside the parentheses would not parse.
    while (sql.endsWith(u';'))
        sql.chop(1);
    return SqlDialect::Translate(sql).sql;
}

QStringList TOEDataSet::parameterNames() const
{
    return SqlDialect::Translate(m_sql).parameters;
}

QVariantList TOEDataSet::boundValues(const QStringList& names) const
{
    QVariantList values;
    for (const QString& name : names)
        values.append(name.isEmpty() ? QVariant() : ParamValue(name));
    return values;
}

void TOEDataSet::runQuery(const QString& sql, const QVariantList& values, const std::function<void(const Row&)>& row,
    QStringList* columns)
{
    // Every read of the data set goes through here: forward-only, values bound by position through
    // ExecBound, each row handed to the callback as it arrives, the column names filled only when
    // asked for. An error met while walking the rows throws after the rows before it were handed
    // over.
    if (!m_hdbc)
        throw EDataMisuse(QStringLiteral("Datu kopai nav savienojuma."));
    QSqlQuery query(m_hdbc->Database());
    query.setForwardOnly(true);
    m_hdbc->ExecBound(query, sql, values);
    const QSqlRecord record = query.record();
    const int count = int(record.count());
    if (columns) {
        columns->clear();
        for (int c = 0; c < count; ++c)
            columns->append(record.fieldName(c));
    }
    while (query.next()) {
        Row values;
        values.reserve(count);
        for (int c = 0; c < count; ++c)
            values.append(query.value(c));
        row(values);
    }
    if (query.lastError().isValid())
        throw THdbc::ErrorFrom(query.lastError());
}

QString TOEDataSet::readSql() const
{
    // With m_byRowId the row id is the first column; loadAll and readRowByLocator take it off
    // again.
    return m_byRowId ? withRowIdColumn(innerSql()) : innerSql();
}

bool TOEDataSet::rowIdReadable()
{
    // Nothing is read: LIMIT 0 only lets SQLite check the query with the row id added. Only EODBC
    // means no row id; other exceptions pass up.
    const QString sql = withRowIdColumn(innerSql());
    if (sql.isEmpty())
        return false;
    try {
        // A join makes the bare row id ambiguous: such a query has no row id.
        runQuery(QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(sql), m_openedWith, [](const Row&) {});
    } catch (const EODBC&) {
        return false;
    }
    return true;
}

void TOEDataSet::readTableInfo()
{
    // Without TableName there is no schema: no key is guessed, no row id is used and fields take
    // their types from values.
    m_tableColumns.clear();
    m_tableAutoincrement = false;
    if (TableName.isEmpty())
        return;
    // NOCASE lets TableName differ in case from the table's stored name; the CREATE text
    // containing AUTOINCREMENT marks an autonumber key.
    runQuery(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {TableName}, [this](const Row& row) {
            m_tableAutoincrement = row.value(0).toString().contains(u"AUTOINCREMENT", Qt::CaseInsensitive);
        });
    runQuery(QStringLiteral("PRAGMA table_info(%1)").arg(SqlDialect::QuoteName(TableName)), {}, [this](const Row& row) {
        // table_info rows carry the name in column 1, the type in 2, the not-null flag in 3 and
        // the primary-key flag in 5; names are kept lower-cased.
        ColumnInfo info;
        info.type = row.value(2).toString();
        info.notNull = row.value(3).toInt() != 0;
        info.primaryKey = row.value(5).toInt() != 0;
        m_tableColumns.insert(row.value(1).toString().toLower(), info);
    });
}

bool TOEDataSet::isTableColumn(const QString& name) const
{
    return m_tableColumns.contains(name.toLower());
}

TFieldType TOEDataSet::typeOf(const QString& column, const QVariant& sample) const
{
    // The declared type wins. A column that is not in the table, or whose declaration says
    // nothing, is typed by the first row's value, and with no row or a NULL there it is ftString;
    // "SELECT COUNT(*) AS n" with a first row of 12 gives ftInteger.
    const auto it = m_tableColumns.constFind(column.toLower());
    const TFieldType declared = it == m_tableColumns.constEnd() ? ftUnknown : typeFromDeclaration(it->type);
    if (declared != ftUnknown)
        return declared;
    return sample.isValid() && !sample.isNull() ? typeFromValue(sample) : ftString;
}

void TOEDataSet::buildFields(const QStringList& columns, const Row* sample)
{
    QStringList wanted = columns;
    for (const auto& def : m_calcDefs)
        wanted.append(def.first);
    // The same names in the same order as now, data columns then calculated ones, keep the fields;
    // only ReadOnly is redone, since the key column or its autonumber flag may differ after a
    // reopen.
    if (wanted == FieldNames()) {
        m_dataColumns = int(columns.size());
        for (int i = 0; i < m_dataColumns; ++i)
            Field(i)->ReadOnly = i == m_keyColumn && m_keyIsAutonumber;
        return; // same fields: pointers held by callers stay valid
    }
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant value = sample ? sample->value(i) : QVariant();
        auto field = std::make_unique<TField>(this, i, columns[i], typeOf(columns[i], value), false);
        field->ReadOnly = i == m_keyColumn && m_keyIsAutonumber;
        // Only string fields get a size, from the table's declaration; a column not in the table
        // gets 0.
        if (field->DataType() == ftString)
            field->Size = sizeFromDeclaration(m_tableColumns.value(columns[i].toLower()).type);
        m_fieldIndex.insert(columns[i].toLower(), i);
        m_fields.push_back(std::move(field));
    }
    // Each row holds the data columns first; m_dataColumns is where the calculated slots begin.
    m_dataColumns = int(columns.size());
    for (const auto& def : m_calcDefs) {
        const int index = int(m_fields.size());
        m_fields.push_back(std::make_unique<TField>(this, index, def.first, def.second, true));
        m_fieldIndex.insert(def.first.toLower(), index);
    }
}

void TOEDataSet::loadAll()
{
    QStringList columns;
    QList<Row> rows;
    runQuery(
        readSql(), m_openedWith, [&](const Row& row) { rows.append(row); }, &columns);
    QVariantList rowIds;
    if (m_byRowId) {
        // The row id column comes off both the names and the rows and is kept as each row's
        // locator, so values line up with the fields again.
        columns.removeFirst();
        for (Row& row : rows)
            rowIds.append(row.takeFirst());
    }
    m_keyColumn = columnIndex(columns, KeyField);
    buildFields(columns, rows.isEmpty() ? nullptr : &rows.first());
    m_rows.clear();
    m_keys.clear();
    m_keyMode = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // The row grows by the calculated slots, which calculate fills.
        row.resize(FieldCount());
        calculate(row);
        // With neither a row id nor a key column no locators are kept, and m_keys stays empty.
        if (m_byRowId)
            m_keys.append(rowIds[i]);
        else if (m_keyColumn >= 0)
            m_keys.append(row.value(m_keyColumn));
        m_rows.append(std::move(row));
    }
    m_orderedRows = int(m_rows.size());
}

void TOEDataSet::loadKeys()
{
    const QString inner = innerSql();
    QStringList columns;
    // LIMIT 0 gives the column names without reading a row; without the key column among them
    // every row is loaded instead.
    runQuery(
        QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(inner), m_openedWith, [](const Row&) {}, &columns);
    m_keyColumn = columnIndex(columns, KeyField);
    if (m_keyColumn < 0) {
        loadAll();
        return;
    }
    // A long list's keys, read with no row of their own each.
    const TKeysQuery query = KeysQuery(inner, columns[m_keyColumn]);
    // When the list's order needs the program's Latvian ordering, the keys come from
    // FirstColumnInLatvianOrder with the descending flags; otherwise in SQLite's order.
    QVariantList keys = query.ProgramSorts()
        ? m_hdbc->FirstColumnInLatvianOrder(query.sql, m_openedWith, query.descending)
        : m_hdbc->FirstColumn(query.sql, m_openedWith);
    // No sample row: a field whose declared type says nothing is ftString.
    buildFields(columns, nullptr);
    m_keyMode = true;
    m_rows.clear();
    // One empty slot per key; rowAt fills them in blocks.
    m_rows.resize(keys.size());
    m_orderedRows = int(keys.size());
    m_keys = std::move(keys);
}

const TOEDataSet::Row& TOEDataSet::rowAt(int index)
{
    // An unread slot brings in a whole block around it; index must be in range, as ValueAt and
    // FieldValue check.
    if (!m_rows[index])
        fetchBlock(index);
    return *m_rows[index];
}

void TOEDataSet::fetchBlock(int index)
{
    // Up to BlockSize unread slots from index onward, then, if fewer, backward from index - 1, so
    // scrolling either way is served. With a BlockSize of 3, ten rows and rows 0 to 2 read, index
    // 8 asks for 8, 9 and then 7.
    QList<int> wanted;
    for (int i = index; i < m_rows.size() && wanted.size() < BlockSize; ++i) {
        if (!m_rows[i])
            wanted.append(i);
    }
    for (int i = index - 1; i >= 0 && wanted.size() < BlockSize; --i) {
        if (!m_rows[i])
            wanted.append(i);
    }
    QStringList marks;
    // The query's own parameter values come first, then one value per "?" of the IN list, the
    // order of the placeholders in the outer query.
    QVariantList values = m_openedWith;
    for (int i : wanted) {
        marks.append(QStringLiteral("?"));
        values.append(m_keys[i]);
    }
    QHash<QString, Row> found;
    // The rows come back by key, so the query's order is left out: SQLite
    // would sort every row of an ordered query to pick a block from it.
    runQuery(QStringLiteral("SELECT * FROM (%1) WHERE %2 IN (%3)")
                 .arg(SqlDialect::WithoutOrderBy(innerSql()), SqlDialect::QuoteName(Field(m_keyColumn)->FieldName()),
                     marks.join(u',')),
        values, [&](const Row& row) { found.insert(keyText(row.value(m_keyColumn)), row); });
    for (int i : wanted) {
        Row row = found.value(keyText(m_keys[i]));
        // A row of nulls with only its key keeps the list's length and positions.
        if (row.isEmpty()) {
            // Deleted by another user since the keys were read.
            row.resize(m_dataColumns);
            row[m_keyColumn] = m_keys[i];
        }
        row.resize(FieldCount());
        calculate(row);
        m_rows[i] = std::move(row);
    }
}

std::optional<TOEDataSet::Row> TOEDataSet::readRowByLocator(const QVariant& locator)
{
    if (!hasLocator())
        return std::nullopt;
    // The outer query sees the row id under its alias, the table under the name "rowid".
    const QString inQuery = m_byRowId ? RowIdColumnName : Field(m_keyColumn)->FieldName();
    const QString inTable = m_byRowId ? QStringLiteral("rowid") : inQuery;
    std::optional<Row> result;
    QVariantList values = m_openedWith;
    values.append(locator);
    runQuery(QStringLiteral("SELECT * FROM (%1) WHERE %2 = ?")
                 .arg(SqlDialect::WithoutOrderBy(readSql()), SqlDialect::QuoteName(inQuery)),
        values, [&](const Row& row) { result = row; });
    // The row id column comes off, as in loadAll.
    if (result && m_byRowId)
        result->removeFirst();
    // Columns are copied by exact name; one not in the table, computed or from a join, stays null.
    if (!result && !TableName.isEmpty()) {
        // The row no longer matches the query (its parameters): take it
        // from the table by name.
        QStringList columns;
        Row tableRow;
        runQuery(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                .arg(SqlDialect::QuoteName(TableName), SqlDialect::QuoteName(inTable)),
            {locator}, [&](const Row& row) { tableRow = row; }, &columns);
        if (!tableRow.isEmpty()) {
            Row row(m_dataColumns);
            for (int i = 0; i < m_dataColumns; ++i) {
                const auto c = columns.indexOf(Field(i)->FieldName());
                if (c >= 0)
                    row[i] = tableRow[c];
            }
            result = row;
        }
    }
    if (result) {
        // The calculated slots are added and computed on every row returned.
        result->resize(FieldCount());
        calculate(*result);
    }
    return result;
}

void TOEDataSet::calculate(Row& row)
{
    // Calculated slots are cleared first, so a handler that sets only some leaves the rest null,
    // not stale.
    if (m_calcDefs.isEmpty())
        return;
    for (int i = m_dataColumns; i < row.size(); ++i)
        row[i] = QVariant();
    if (OnCalcFields.IsEmpty())
        return;
    // While OnCalcFields runs, FieldValue reads this row; the previous row is restored afterwards,
    // so a nested calculate, as when the handler causes a block to be fetched, returns to the
    // outer row. An EAbort from the handler is swallowed and the row keeps what was set so far.
    Row* previous = m_calcRow;
    m_calcRow = &row;
    try {
        OnCalcFields(this);
    } catch (const EAbort&) {
    } catch (...) {
        m_calcRow = previous;
        throw;
    }
    m_calcRow = previous;
}

// ---------------------------------------------------------------- life

bool TOEDataSet::fire(Event& event)
{
    // An EAbort turns into false, which lets a Before event cancel the step; any other exception
    // passes up.
    try {
        event(this);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

void TOEDataSet::DetachEvents()
{
    for (Event* event :
        {&OnNewRecord, &BeforeInsert, &AfterInsert, &BeforeEdit, &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel,
            &AfterCancel, &BeforeDelete, &AfterDelete, &BeforeScroll, &AfterScroll, &AfterOpen, &BeforeOpen,
            &BeforeClose, &AfterClose, &OnCalcFields, &BeforeInsertWrite, &OnUpdateMissedRow, &AfterResumeEdit})
        event->Clear();
    OnUpdateRecord.Clear();
}

void TOEDataSet::setState(TDataSetState state)
{
    // No signal when the state stays the same.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void TOEDataSet::Open()
{
    if (Active())
        return;
    // BeforeOpen can cancel; the schema is read before a key is guessed from it.
    if (!fire(BeforeOpen))
        return;
    readTableInfo();
    if (KeyField.isEmpty()) {
        QStringList keys;
        for (auto it = m_tableColumns.cbegin(); it != m_tableColumns.cend(); ++it) {
            if (it->primaryKey)
                keys.append(it.key());
        }
        // Only a single primary-key column becomes KeyField; a key of two or more columns leaves
        // it empty and every row is loaded.
        if (keys.size() == 1)
            KeyField = keys.first();
    }
    // The key is an autonumber only when the table uses AUTOINCREMENT and KeyField is a
    // primary-key column; buildFields then makes that field read-only.
    m_keyIsAutonumber = m_tableAutoincrement && m_tableColumns.value(KeyField.toLower()).primaryKey;
    // The parameter values are bound once here, and every later read of this opening reuses them,
    // so all blocks see the same values.
    m_openedWith = boundValues(parameterNames());
    // rowIdReadable needs m_openedWith, so it runs after the values are bound.
    m_byRowId = KeyField.isEmpty() && !m_tableColumns.isEmpty() && rowIdReadable();
    if (KeyField.isEmpty())
        loadAll();
    else
        loadKeys();
    m_current = m_rows.isEmpty() ? -1 : 0;
    // BOF is set after opening even with rows; EOF only when there are none.
    m_bof = true;
    m_eof = m_rows.isEmpty();
    m_modified = false;
    setState(dsBrowse);
    emit rowsReset();
    emit recordChanged();
    fire(AfterOpen);
    fire(AfterScroll);
}

void TOEDataSet::Close()
{
    if (!Active())
        return;
    // BeforeClose can refuse and leave the data set open. An edit under way is cancelled, never
    // posted; the fields stay, so TField pointers stay usable until a reopen changes them.
    if (!fire(BeforeClose))
        return;
    if (IsEditing())
        Cancel();
    m_rows.clear();
    m_keys.clear();
    m_orderedRows = 0;
    m_current = -1;
    m_bof = m_eof = true;
    setState(dsInactive);
    emit rowsReset();
    emit recordChanged();
    fire(AfterClose);
}

void TOEDataSet::Refresh()
{
    if (!Active())
        return;
    CheckBrowseMode();
    reopenKeepingPosition();
}

void TOEDataSet::reopenKeepingPosition()
{
    // Without a locator the position is kept by index only.
    const QVariant key = m_current >= 0 && hasLocator() ? m_keys.value(m_current) : QVariant();
    const int previous = m_current;
    // The data set reloads the way it was loaded, keys or all rows.
    if (m_keyMode)
        loadKeys();
    else
        loadAll();
    // Back to the row with the same locator; if it is gone, to the same index clamped to the new
    // last row. On row 7 of 10 whose key has been deleted, with 5 rows left, the index becomes
    // min(7, 4) = 4. No scroll events fire.
    int index = key.isValid() ? rowOfLocator(key) : -1;
    if (index < 0)
        index = std::min(previous, int(m_rows.size()) - 1);
    // An earlier -1, no row, with rows present now gives row 0.
    m_current = m_rows.isEmpty() ? -1 : std::max(index, 0);
    m_eof = m_bof = m_rows.isEmpty();
    emit rowsReset();
    emit recordChanged();
}

int TOEDataSet::rowOfLocator(const QVariant& locator) const
{
    // Linear, by key text, so 5 and "5" match.
    const QString wanted = keyText(locator);
    for (int i = 0; i < m_keys.size(); ++i) {
        if (keyText(m_keys[i]) == wanted)
            return i;
    }
    return -1;
}

void TOEDataSet::masterChanged()
{
    // Nothing happens while closed, or when the data set is its own master.
    if (!Active() || !m_master || m_master->DataSet() == this)
        return;
    // The connection is going and the master with it: the detail closes
    // too, its edit dropped rather than posted on the way out.
    if (m_hdbc && m_hdbc->Disconnecting()) {
        Close();
        return;
    }
    const QVariantList values = boundValues(parameterNames());
    // A master row with the same parameter values leaves the detail open and at its row.
    if (values == m_openedWith)
        return;
    // Unlike the disconnecting case, the detail's edit goes through CheckBrowseMode before Close
    // cancels whatever is left.
    CheckBrowseMode();
    Close();
    Open();
}

// ---------------------------------------------------------------- navigation

bool TOEDataSet::scrollTo(int index)
{
    // CheckBrowseMode runs even when the target is the current row. No move returns true without
    // events; a refused BeforeScroll returns false. BOF and EOF are left to the callers.
    if (!Active())
        throw EDataMisuse(QStringLiteral("Datu kopa nav atvērta."));
    CheckBrowseMode();
    if (index == m_current)
        return true;
    if (!fire(BeforeScroll))
        return false;
    m_current = index;
    emit recordChanged();
    fire(AfterScroll);
    return true;
}

bool TOEDataSet::First()
{
    if (IsEmpty()) {
        // An empty data set still ends editing and sets both flags.
        CheckBrowseMode();
        m_bof = m_eof = true;
        return false;
    }
    const bool moved = scrollTo(0);
    m_bof = true;
    m_eof = false;
    return moved;
}

bool TOEDataSet::Last()
{
    if (IsEmpty()) {
        CheckBrowseMode();
        m_bof = m_eof = true;
        return false;
    }
    const bool moved = scrollTo(RowCount() - 1);
    m_eof = true;
    m_bof = false;
    return moved;
}

bool TOEDataSet::Next()
{
    return MoveBy(1) == 1;
}

bool TOEDataSet::Prior()
{
    return MoveBy(-1) == -1;
}

int TOEDataSet::MoveBy(int distance)
{
    // The target is clamped to the list; EOF is set only when a forward step would pass the last
    // row, BOF when a backward one would pass the first. On row 8 of 10, MoveBy(5) goes to 9, sets
    // EOF and returns 1; at the last row Next returns false, since MoveBy gives 0.
    CheckBrowseMode();
    if (IsEmpty()) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = std::clamp(m_current + distance, 0, RowCount() - 1);
    const int from = m_current;
    m_eof = distance > 0 && m_current + distance > RowCount() - 1;
    m_bof = distance < 0 && m_current + distance < 0;
    const bool eof = m_eof;
    const bool bof = m_bof;
    if (target != from && !scrollTo(target))
        return 0;
    // Set again after scrollTo, whose event handlers may navigate and change the flags.
    m_eof = eof;
    m_bof = bof;
    return m_current - from;
}

bool TOEDataSet::MoveTo(int index)
{
    // An index outside the rows returns false without moving; BOF only at row 0.
    if (index < 0 || index >= RowCount())
        return false;
    const bool moved = scrollTo(index);
    m_bof = m_current == 0;
    m_eof = false;
    return moved;
}

int TOEDataSet::RecordCount()
{
    if (!Active())
        return 0;
    int count = 0;
    // Each call asks the database, so it counts the rows matching m_openedWith now, which can
    // differ from RowCount once others have changed them.
    runQuery(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(SqlDialect::WithoutOrderBy(innerSql())), m_openedWith,
        [&](const Row& row) { count = row.value(0).toInt(); });
    return count;
}

namespace {

// Keys compare as integers where both sides are whole numbers (the usual
// autonumber key), else by their text.
struct KeyMatcher {
    bool integral = false;
    qint64 number = 0;
    QString text;

    explicit KeyMatcher(const QVariant& value)
    {
        // Text that converts to an integer counts as one: "007" matches the key 7.
        number = value.toLongLong(&integral);
        if (!integral)
            text = keyText(value);
    }
    bool matches(const QVariant& key) const
    {
        if (integral) {
            bool ok = false;
            const qint64 k = key.toLongLong(&ok);
            return ok && k == number;
        }
        // Otherwise keys are compared by their text.
        return keyText(key) == text;
    }
};

// The keys a locate query returned, looked up while the held keys are
// walked in list order.
class KeySet {
public:
    void insert(const QVariant& key)
    {
        // Keys that convert to integers go to the number set, the rest to the text set.
        bool ok = false;
        const qint64 n = key.toLongLong(&ok);
        if (ok)
            m_numbers.insert(n);
        else
            m_texts.insert(keyText(key));
    }
    bool isEmpty() const { return m_numbers.isEmpty() && m_texts.isEmpty(); }
    bool contains(const QVariant& key) const
    {
        bool ok = false;
        const qint64 n = key.toLongLong(&ok);
        if (ok && m_numbers.contains(n))
            return true;
        // The text set is only searched when it has something, so numeric keys need no text
        // conversion.
        return !m_texts.isEmpty() && m_texts.contains(keyText(key));
    }

private:
    QSet<qint64> m_numbers;
    QSet<QString> m_texts;
};

} // namespace

bool TOEDataSet::Locate(const QString& fieldName, const QVariant& value, TLocateOptions options)
{
    TField* field = FindField(fieldName);
    if (!field || !Active() || IsEmpty())
        return false;
    CheckBrowseMode();
    // Case and prefix options apply only to a text value; a number sought with loPartialKey is
    // still compared whole.
    const bool text = value.typeId() == QMetaType::QString;
    const bool caseless = text && (options & loCaseInsensitive);
    const bool partial = text && (options & loPartialKey);
    const QString wanted = caseless ? value.toString().toLower() : value.toString();
    const bool nullValue = value.isNull() || !value.isValid();

    int found = -1;
    // An exact key in key mode is looked up among the keys already held.
    if (m_keyMode && field->Index() == m_keyColumn && !nullValue && !partial) {
        // The keys of every row are held already: no query at all.
        const KeyMatcher matcher(value);
        for (int i = 0; i < m_keys.size(); ++i) {
            if (matcher.matches(m_keys[i])) {
                found = i;
                break;
            }
        }
    } else if (m_keyMode && !field->Calculated()) {
        // The database finds the matching keys; their first place in the
        // held keys is the row in the list's order.
        const QString column = SqlDialect::QuoteName(field->FieldName());
        QString condition;
        QVariantList values = m_openedWith;
        if (nullValue) {
            condition = column + QStringLiteral(" IS NULL");
        } else if (partial && caseless && !wanted.isEmpty() && wanted.left(1).toUpper().size() == 1) {
            // The first letter in either case narrows the rows by a plain
            // comparison before the case-folding one runs.
            // Each case of the first letter is a range of the column's
            // bytes, which an index on it finds without reading every row.
            const QString first = wanted.left(1);
            const QString upper = first.toUpper();
            const auto after
                = [](const QString& letter) { return QString(QChar(char16_t(letter.at(0).unicode() + 1))); };
            // For "bē": ["b", "c") or ["B", "C"), then substr(LCASE(col), 1, 2) = "bē". The check
            // on toUpper's length keeps out letters whose capital is two characters.
            condition
                = QStringLiteral("((%1 >= ? AND %1 < ?) OR (%1 >= ? AND %1 < ?)) AND substr(LCASE(%1), 1, %2) = ?")
                      .arg(column)
                      .arg(wanted.size());
            values << first << after(first) << upper << after(upper) << wanted;
        } else if (partial) {
            condition = QStringLiteral("substr(%1, 1, %2) = ?")
                            .arg(caseless ? QStringLiteral("LCASE(%1)").arg(column) : column)
                            .arg(wanted.size());
            values.append(wanted);
        } else if (caseless) {
            condition = QStringLiteral("LCASE(%1) = ?").arg(column);
            values.append(wanted);
        } else {
            condition = column + QStringLiteral(" = ?");
            // The value is bound as given, not as text, so a number compares as a number.
            values.append(value);
        }
        KeySet keys;
        runQuery(QStringLiteral("SELECT %1 FROM (%2) WHERE %3")
                     .arg(SqlDialect::QuoteName(Field(m_keyColumn)->FieldName()),
                         SqlDialect::WithoutOrderBy(innerSql()), condition),
            values, [&](const Row& row) { keys.insert(row.value(0)); });
        for (int i = 0; i < m_keys.size() && !keys.isEmpty(); ++i) {
            if (keys.contains(m_keys[i])) {
                found = i;
                break;
            }
        }
    } else {
        // Calculated fields, or a data set without key mode, are searched row by row through
        // ValueAt, which in key mode fetches blocks as it goes; values other than text compare
        // after ToStorage on both sides.
        for (int i = 0; i < RowCount() && found < 0; ++i) {
            const QVariant v = ValueAt(i, field->Index());
            if (nullValue) {
                if (v.isNull())
                    found = i;
                continue;
            }
            if (text) {
                QString s = v.toString();
                if (caseless)
                    s = s.toLower();
                if (partial ? s.startsWith(wanted) : s == wanted)
                    found = i;
            } else if (SqlDialect::ToStorage(v) == SqlDialect::ToStorage(value)) {
                found = i;
            }
        }
    }
    if (found < 0)
        return false;
    // MoveTo makes the move, so a refused BeforeScroll makes Locate return false.
    return MoveTo(found);
}

// ---------------------------------------------------------------- fields

TField* TOEDataSet::FindField(const QString& name) const
{
    const auto it = m_fieldIndex.constFind(name.toLower());
    // The lookup ignores case through the lower-cased index; an unknown name gives null here,
    // while FieldByName throws.
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

TField* TOEDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw EDataMisuse(QStringLiteral("Lauks \"%1\" nav atrasts datu kopā %2.").arg(name, objectName()));
    return field;
}

QStringList TOEDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& field : m_fields)
        names.append(field->FieldName());
    return names;
}

QVariant TOEDataSet::ValueAt(int row, int field)
{
    if (row < 0 || row >= RowCount())
        return {};
    // May fetch a block; a field index past the row's end gives an invalid QVariant.
    return rowAt(row).value(field);
}

QVariant TOEDataSet::PeekValueAt(int row, int field)
{
    if (row < 0 || row >= RowCount())
        return {};
    // An unread row in key mode gets only this one column of this one row, a query per call,
    // without filling its slot; read rows and calculated fields go through ValueAt.
    if (m_rows[row] || !m_keyMode || field < 0 || field >= m_dataColumns)
        return ValueAt(row, field);
    QVariantList values = m_openedWith;
    values.append(m_keys[row]);
    QVariant value;
    runQuery(QStringLiteral("SELECT %1 FROM (%2) WHERE %3 = ?")
                 .arg(SqlDialect::QuoteName(Field(field)->FieldName()), SqlDialect::WithoutOrderBy(innerSql()),
                     SqlDialect::QuoteName(Field(m_keyColumn)->FieldName())),
        values, [&](const Row& r) { value = r.value(0); });
    return value;
}

QVariant TOEDataSet::FieldValue(int index) const
{
    // The row being calculated comes first, then the edit buffer, then the current row, so
    // OnCalcFields reads the row it computes even while another is edited.
    if (m_calcRow)
        return m_calcRow->value(index);
    if (IsEditing())
        return m_buffer.value(index);
    if (m_current < 0 || m_current >= RowCount())
        return {};
    // The const_cast is because reading may fetch a block into m_rows.
    return const_cast<TOEDataSet*>(this)->rowAt(m_current).value(index);
}

QVariant TOEDataSet::FieldOldValue(int index) const
{
    // During an edit, the values from before it began; otherwise the same as FieldValue.
    if (IsEditing())
        return m_original.value(index);
    return FieldValue(index);
}

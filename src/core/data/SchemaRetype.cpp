#include "core/data/SchemaRetype.h"

#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"

#include <QStringList>

namespace {

struct ColumnInfo {
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue; // as written in the DDL; empty for none
    int primaryKey = 0;   // position in the primary key, 0 when not part of it
};

// Double quotes an identifier and doubles any quote inside it, so a"b becomes "a""b".
QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// An empty list means SQLite knows no such table, which RetypeColumn reports as an error.
QList<ColumnInfo> readColumns(THdbc& hdbc, const QString& table)
{
    const QList<QVariantList> rows = Sql::Rows(&hdbc,
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:t) ORDER BY cid"),
        {{QStringLiteral("t"), table}});
    QList<ColumnInfo> columns;
    for (const QVariantList& row : rows) {
        // A NULL dflt_value means no default; it becomes an empty string, so columnDefinition
        // writes no DEFAULT clause.
        columns.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toInt() != 0,
            row.value(3).isNull() ? QString() : row.value(3).toString(), row.value(4).toInt()});
    }
    return columns;
}

// Only with singleIntegerKey does the key go inline, keeping the column the row id; otherwise no
// column gets a key here and the caller adds a table-level PRIMARY KEY.
QString columnDefinition(const ColumnInfo& c, bool singleIntegerKey, bool autoIncrement)
{
    QString def = quoted(c.name) + u' ' + c.type;
    if (c.notNull)
        def += QStringLiteral(" NOT NULL");
    if (!c.defaultValue.isEmpty())
        def += QStringLiteral(" DEFAULT ") + c.defaultValue;
    if (c.primaryKey > 0 && singleIntegerKey)
        def += autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
    return def;
}

} // namespace

void RetypeColumn(THdbc& hdbc, const QString& table, const QString& column, const QString& type)
{
    const TSqlValues ofTable{{QStringLiteral("t"), table}};
    QList<ColumnInfo> columns = readColumns(hdbc, table);
    if (columns.isEmpty())
        throw EODBC::FromDriver(QStringLiteral("no such table: %1").arg(table));
    bool found = false;
    QStringList keyColumns;
    for (ColumnInfo& c : columns) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
            c.type = type;
            found = true;
        }
        if (c.primaryKey > 0)
            keyColumns.append(c.name);
    }
    if (!found)
        throw EODBC::FromDriver(QStringLiteral("no such column: %1.%2").arg(table, column));

    // Read from the table's own CREATE TABLE text.
    const bool autoIncrement = Sql::Scalar(&hdbc,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"), ofTable)
                                   .toString()
                                   .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    // Indexes that SQLite makes for constraints have no sql and are left out here.
    QStringList indexes;
    for (const QVariantList& row : Sql::Rows(&hdbc,
             QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :t AND sql IS NOT NULL"),
             ofTable))
        indexes.append(row.value(0).toString());

    // The counter's row, when the table has one: it is written back as it was.
    QList<QVariantList> counterRow;
    if (autoIncrement)
        counterRow = Sql::Rows(&hdbc, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :t"), ofTable);
    const bool hasCounter = !counterRow.isEmpty();
    // Zero when the table has no counter row yet; hasCounter then keeps the counter from being
    // written.
    const qint64 counter = hasCounter ? counterRow.first().value(0).toLongLong() : 0;

    // Only a lone INTEGER key is the row id; any other key is a table
    // constraint, as it was.
    const ColumnInfo* key = nullptr;
    for (const ColumnInfo& c : columns) {
        if (c.primaryKey > 0)
            key = &c;
    }
    // A lone key "Id INTEGER" goes inline; a composite key such as (Pacid, Nr), or a lone key of
    // any other type, becomes a table constraint.
    const bool singleIntegerKey
        = keyColumns.size() == 1 && key && key->type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    QStringList definitions;
    QStringList names;
    for (const ColumnInfo& c : columns) {
        definitions.append(columnDefinition(c, singleIntegerKey, autoIncrement));
        names.append(quoted(c.name));
    }
    if (!keyColumns.isEmpty() && !singleIntegerKey) {
        QStringList quotedKeys;
        for (const QString& k : keyColumns)
            quotedKeys.append(quoted(k));
        definitions.append(QStringLiteral("PRIMARY KEY (%1)").arg(quotedKeys.join(QStringLiteral(", "))));
    }

    // A table named checkup is built as checkup_retype, filled, then renamed to checkup.
    const QString rebuilt = table + QStringLiteral("_retype");
    const QString nameList = names.join(QStringLiteral(", "));
    const QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(rebuilt), definitions.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(rebuilt), nameList, quoted(table)),
        QStringLiteral("DROP TABLE %1").arg(quoted(table)),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(rebuilt), quoted(table)),
    };
    // Indexes come after the rename so that their "ON <table>" finds the rebuilt table.
    for (const QString& sql : statements + indexes)
        Sql::Exec(&hdbc, sql);
    // Inserting the copied keys sets the new counter to the largest key copied, which is lower
    // than the old counter when the last rows had been deleted; the old value is put back.
    if (hasCounter) {
        Sql::Exec(&hdbc, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = :t"), ofTable);
        Sql::Exec(&hdbc, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:t, :seq)"),
            {{QStringLiteral("t"), table}, {QStringLiteral("seq"), counter}});
    }
}

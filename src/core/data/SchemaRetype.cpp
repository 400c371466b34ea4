#include "core/data/SchemaRetype.h"

#include "platform/db/EODBC.h"
#include "platform/db/THstmt.h"

#include <QStringList>

namespace {

struct ColumnInfo {
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue; // as written in the DDL; empty for none
    int primaryKey = 0;   // position in the primary key, 0 when not part of it
};

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QList<ColumnInfo> readColumns(THstmt& stmt, const QString& table)
{
    stmt.SetSQL(QStringLiteral(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:t) ORDER BY cid"));
    stmt.BindParam(QStringLiteral("t"), table);
    stmt.Execute();
    QList<ColumnInfo> columns;
    while (stmt.Fetch()) {
        columns.append({stmt.ColString(1), stmt.ColString(2), stmt.ColInteger(3) != 0,
            stmt.ColIsNull(4) ? QString() : stmt.ColString(4), stmt.ColInteger(5)});
    }
    return columns;
}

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

void RetypeColumn(THstmt& stmt, const QString& table, const QString& column, const QString& type)
{
    QList<ColumnInfo> columns = readColumns(stmt, table);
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

    stmt.SetSQL(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"));
    stmt.BindParam(QStringLiteral("t"), table);
    stmt.Execute();
    const bool autoIncrement = stmt.Fetch() && stmt.ColString(1).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    QStringList indexes;
    stmt.SetSQL(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :t AND sql IS NOT NULL"));
    stmt.BindParam(QStringLiteral("t"), table);
    stmt.Execute();
    while (stmt.Fetch())
        indexes.append(stmt.ColString(1));

    bool hasCounter = false;
    qint64 counter = 0;
    if (autoIncrement) {
        stmt.SetSQL(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :t"));
        stmt.BindParam(QStringLiteral("t"), table);
        stmt.Execute();
        hasCounter = stmt.Fetch();
        counter = hasCounter ? stmt.ColInt64(1) : 0;
    }

    // Only a lone INTEGER key is the row id; any other key is a table
    // constraint, as it was.
    const ColumnInfo* key = nullptr;
    for (const ColumnInfo& c : columns) {
        if (c.primaryKey > 0)
            key = &c;
    }
    const bool singleIntegerKey = keyColumns.size() == 1 && key
        && key->type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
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

    const QString rebuilt = table + QStringLiteral("_retype");
    const QString nameList = names.join(QStringLiteral(", "));
    const QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(rebuilt), definitions.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(rebuilt), nameList, quoted(table)),
        QStringLiteral("DROP TABLE %1").arg(quoted(table)),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(rebuilt), quoted(table)),
    };
    for (const QString& sql : statements) {
        stmt.SetSQL(sql);
        stmt.Execute();
    }
    for (const QString& sql : indexes) {
        stmt.SetSQL(sql);
        stmt.Execute();
    }
    if (hasCounter) {
        stmt.SetSQL(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = :t"));
        stmt.BindParam(QStringLiteral("t"), table);
        stmt.Execute();
        stmt.SetSQL(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:t, :seq)"));
        stmt.BindParam(QStringLiteral("t"), table);
        stmt.BindParam(QStringLiteral("seq"), counter);
        stmt.Execute();
    }
}

/*
 * Builds practice databases from SQL fixture scripts and reads back their tables, columns, indexes
 * and single values through Qt's SQLite driver. Every read goes through withDatabase, which opens
 * a read-only connection under one fixed name, runs the caller's lambda on it and removes the
 * connection again, so the file is not held open between calls. shape walks the tables in name
 * order, each table's columns in declaration order and its indexes in name order, and gives text
 * lines that tests compare as lists.
 */
#include "SchemaFixtures.h"

#include "core/data/SchemaScript.h"
#include "testsupport/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

namespace SchemaFixtures {

namespace {

// A read-only look at a file through its own Qt SQL connection, closed again
// before the caller goes on.
template <class F>
void withDatabase(const QString& file, F f)
{
    const QString name = QStringLiteral("schema-fixture-look");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // When the file cannot be opened the lambda is not run, and callers return their empty
        // result.
        if (db.open())
            f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool build(const QString& file, const QString& fixture)
{
    const QString folder = TestSupport::testSourceDir() + QStringLiteral("/core/fixtures/");
    QString error;
    // The untouched practice script runs first and the named fixture on top of it; the || skips
    // the fixture once the first script fails, and error holds the failing script's message.
    if (!ExecuteSqlScriptFile(file, folder + QStringLiteral("practice-untouched.sql"), &error)
        || !ExecuteSqlScriptFile(file, folder + fixture + QStringLiteral(".sql"), &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

QStringList tables(const QString& file)
{
    QStringList result;
    withDatabase(file, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // SQLite's own sqlite_ tables are left out.
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (q.next())
            result.append(q.value(0).toString());
    });
    return result;
}

QStringList shape(const QString& file, const QStringList& ignore)
{
    QStringList lines;
    withDatabase(file, [&](QSqlDatabase& db) {
        QSqlQuery t(db);
        t.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (t.next()) {
            const QString table = t.value(0).toString();
            QSqlQuery c(db);
            c.prepare(QStringLiteral(
                "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"));
            c.addBindValue(table);
            c.exec();
            while (c.next()) {
                const QString column = table + u'.' + c.value(0).toString();
                QString line = column + u' ' + c.value(1).toString();
                // With "table.column notnull" in ignore, that column's line goes straight from its
                // type to default=.
                if (!ignore.contains(column + QStringLiteral(" notnull")))
                    line += QStringLiteral(" notnull=") + c.value(2).toString();
                // A NULL default leaves the text after default= empty.
                line += QStringLiteral(" default=") + c.value(3).toString() + QStringLiteral(" pk=")
                    + c.value(4).toString();
                lines.append(line);
            }
            QSqlQuery i(db);
            i.prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"));
            i.addBindValue(table);
            i.exec();
            while (i.next()) {
                const QString index = i.value(0).toString();
                QStringList columns;
                QSqlQuery ic(db);
                ic.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
                ic.addBindValue(index);
                ic.exec();
                while (ic.next())
                    columns.append(ic.value(0).toString());
                // The index's columns in key order, joined by commas: "patient index ix unique=1
                // (Last,First)".
                lines.append(QStringLiteral("%1 index %2 unique=%3 (%4)")
                                 .arg(table, index, i.value(1).toString(), columns.join(u',')));
            }
        }
    });
    return lines;
}

QVariant scalar(const QString& file, const QString& sql)
{
    QVariant result;
    withDatabase(file, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // The result stays invalid when the query fails or gives no row.
        if (q.exec(sql) && q.next())
            result = q.value(0);
    });
    return result;
}

} // namespace SchemaFixtures

/*
 * Builds a SQLite fixture file through Qt's QSQLITE driver and runs the given statements in order.
 * It stops at the first failing statement, which is logged with its SQL and error text.
 */
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace TestDatabase {

bool Create(const QString& path, const QStringList& statements)
{
    // The numbered names keep each call's connection distinct from any other registered one.
    static int counter = 0;
    const QString name = QStringLiteral("TestDatabase#%1").arg(++counter);
    bool ok = true;
    {
        // Scoped so that this handle is gone before removeDatabase runs, which Qt needs in order
        // to drop the connection while it is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& sql : statements) {
            if (!ok)
                break;
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                qWarning() << "fixture statement failed:" << sql << query.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace TestDatabase

/*
 * Opens a database file through the SQLite C API, runs the whole script between BEGIN and COMMIT
 * with sqlite3_exec, and rolls back on the first failing statement; ExecuteSqlScriptFile only
 * reads the file and passes its text on.
 */
#include "core/data/SchemaScript.h"

#include <QFile>

#include <sqlite3.h>

bool ExecuteSqlScript(const QString& databaseFile, const QString& script, QString* error)
{
    sqlite3* db = nullptr;
    int rc
        = sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        // The newline and ";" before COMMIT end a last statement that lacks its semicolon or ends
        // in a "--" comment.
        const QByteArray sql = "BEGIN;\n" + script.toUtf8() + "\n;COMMIT;";
        char* text = nullptr;
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &text);
        if (rc != SQLITE_OK) {
            message = QString::fromUtf8(text ? text : sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(text);
    } else {
        // db stays null only when SQLite cannot allocate a handle; otherwise the handle carries
        // the error and is still closed below.
        message = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK && error)
        *error = databaseFile + QStringLiteral(": ") + message;
    return rc == SQLITE_OK;
}

bool ExecuteSqlScriptFile(const QString& databaseFile, const QString& scriptFile, QString* error)
{
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = scriptFile + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return ExecuteSqlScript(databaseFile, QString::fromUtf8(file.readAll()), error);
}

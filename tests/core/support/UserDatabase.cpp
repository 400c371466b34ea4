/*
 * Builds the practice user database and reads values back from it. Create copies the program's
 * shipped template when one exists; otherwise it makes a SQLite file with the two tables these
 * tests use. Each reader opens a THdbc on the file through its DBQ attribute, runs one THstmt
 * query, closes the statement and disconnects, so no connection outlives a call.
 */
#include "UserDatabase.h"

#include "core/users/PasswordCheck.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace UserDatabase {

void Create(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString shipped = QDir(TestSupport::programDir()).filePath("tervix.mdb");
    if (QFileInfo(shipped).isFile()) {
        // QFile::copy does not overwrite, so a file already at path stays as it was.
        QFile::copy(shipped, path);
        // Gives the owner read and write whatever mode the template had, so tests can write to the
        // copy.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return;
    }
    {
        // A named connection leaves the default connection alone. The inner block ends the handle
        // and the query before removeDatabase, which needs them gone.
        auto db = QSqlDatabase::addDatabase("QSQLITE", "user-database-fixture");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE user (Usern VARCHAR(10), Passwd VARCHAR(255))");
        q.exec("CREATE TABLE temp_resource (Id INTEGER PRIMARY KEY AUTOINCREMENT, Type VARCHAR(50), "
               "Name VARCHAR(50), Des TEXT)");
    }
    QSqlDatabase::removeDatabase("user-database-fixture");
}

std::unique_ptr<THdbc> ConnectionTo(const QString& path)
{
    auto hdbc = std::make_unique<THdbc>();
    hdbc->Attributes = {"DBQ=" + path};
    return hdbc;
}

void CreateWithUser(const QString& path, const QString& user, const QString& password)
{
    Create(path);
    auto hdbc = ConnectionTo(path);
    AddUserWhenMissing(hdbc.get(), user, password);
    hdbc->Disconnect();
}

int UserRows(const QString& path, const QString& user)
{
    auto hdbc = ConnectionTo(path);
    THstmt stmt(hdbc.get());
    stmt.SetSQL("SELECT COUNT(*) FROM user WHERE Usern = ?");
    stmt.BindParam(1, user);
    stmt.Execute();
    stmt.Fetch();
    // COUNT(*) always yields exactly one row, so the value is read straight after the fetch; a
    // missing user gives 0.
    const int n = stmt.ColInteger(1);
    stmt.Close();
    hdbc->Disconnect();
    return n;
}

QString WorkTimeText(const QString& path)
{
    auto hdbc = ConnectionTo(path);
    THstmt stmt(hdbc.get());
    stmt.SetSQL("SELECT Des FROM temp_resource WHERE Type = 'cal_times'");
    stmt.Execute();
    QString text;
    // With no cal_times row the text stays a null QString.
    if (stmt.Fetch())
        text = stmt.ColString(1);
    stmt.Close();
    hdbc->Disconnect();
    return text;
}

} // namespace UserDatabase

#include "core/users/PasswordCheck.h"

#include "core/users/Password.h"
#include "platform/db/EODBC.h"
#include "platform/db/THstmt.h"

namespace {

QString hashOrThrow(const QString& password)
{
    const QString hash = HashPassword(password);
    if (hash.isEmpty())
        throw EODBC(QStringLiteral("Nevar sagatavot paroli saglabāšanai."));
    return hash;
}

} // namespace

bool ReadStoredPassword(THdbc* db, const QString& user, QString* stored)
{
    THstmt stmt(db);
    stmt.SetSQL(QStringLiteral("SELECT Passwd FROM user WHERE Usern = :user"));
    stmt.BindParam(QStringLiteral("user"), user);
    stmt.Execute();
    if (!stmt.Fetch())
        return false;
    if (stored)
        *stored = stmt.ColString(1);
    return true;
}

bool CheckUserLogin(THdbc* db, const QString& user, const QString& password)
{
    QString stored;
    return ReadStoredPassword(db, user, &stored) && VerifyPassword(password, stored);
}

void StoreUserPassword(THdbc* db, const QString& user, const QString& password)
{
    THstmt stmt(db);
    stmt.SetSQL(QStringLiteral("UPDATE user SET Passwd = :passwd WHERE Usern = :user"));
    stmt.BindParam(QStringLiteral("passwd"), hashOrThrow(password));
    stmt.BindParam(QStringLiteral("user"), user);
    stmt.Execute();
}

void AddUserWhenMissing(THdbc* db, const QString& user, const QString& password)
{
    if (ReadStoredPassword(db, user, nullptr))
        return;
    THstmt stmt(db);
    stmt.SetSQL(QStringLiteral("INSERT INTO user (Usern, Passwd) VALUES (:user, :passwd)"));
    stmt.BindParam(QStringLiteral("user"), user);
    stmt.BindParam(QStringLiteral("passwd"), hashOrThrow(password));
    stmt.Execute();
}

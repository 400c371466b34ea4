/*
 * Reads, checks and writes the login passwords of the table user through Sql::Rows and Sql::Exec.
 * Passwords go in only as hashes from HashPassword, and a failed hash is raised as EODBC so that
 * callers handle it like any database error.
 */
#include "core/users/PasswordCheck.h"

#include "core/users/Password.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"

namespace {

QString hashOrThrow(const QString& password)
{
    const QString hash = HashPassword(password);
    // Empty means HashPassword failed. It is thrown rather than stored, since an empty hash would
    // never verify.
    if (hash.isEmpty())
        throw EODBC(QStringLiteral("Nevar sagatavot paroli saglabāšanai."));
    return hash;
}

} // namespace

bool ReadStoredPassword(THdbc* db, const QString& user, QString* stored)
{
    const QList<QVariantList> rows = Sql::Rows(db, QStringLiteral("SELECT Passwd FROM user WHERE Usern = :user"),
        {{QStringLiteral("user"), user}});
    if (rows.isEmpty())
        return false;
    // stored may be null when only the user's existence matters. If the name is held more than
    // once, the first row counts.
    if (stored)
        *stored = rows.first().value(0).toString();
    return true;
}

bool CheckUserLogin(THdbc* db, const QString& user, const QString& password)
{
    QString stored;
    return ReadStoredPassword(db, user, &stored) && VerifyPassword(password, stored);
}

void StoreUserPassword(THdbc* db, const QString& user, const QString& password)
{
    // The hash is made while the arguments are built, before the statement runs, so a failed hash
    // changes nothing.
    Sql::Exec(db, QStringLiteral("UPDATE user SET Passwd = :passwd WHERE Usern = :user"),
        {{QStringLiteral("passwd"), hashOrThrow(password)}, {QStringLiteral("user"), user}});
}

void AddUserWhenMissing(THdbc* db, const QString& user, const QString& password)
{
    if (ReadStoredPassword(db, user, nullptr))
        return;
    Sql::Exec(db, QStringLiteral("INSERT INTO user (Usern, Passwd) VALUES (:user, :passwd)"),
        {{QStringLiteral("user"), user}, {QStringLiteral("passwd"), hashOrThrow(password)}});
}

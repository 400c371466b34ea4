#pragma once

#include <QString>

class THdbc;

// The logins kept in a practice database's table `user`. Each throws EODBC
// when the database cannot be reached or the statement fails.

// The message when the login names a user the database does not hold.
inline const QString MsgUserNotInDatabase = QStringLiteral("Lietotājs nav datubāzē.");

// The stored password of user; false when the table has no such user.
bool ReadStoredPassword(THdbc* db, const QString& user, QString* stored);
// Whether password is user's password in that database (a missing user or
// an empty or malformed stored value never matches).
bool CheckUserLogin(THdbc* db, const QString& user, const QString& password);
// Stores a new password for an existing user.
void StoreUserPassword(THdbc* db, const QString& user, const QString& password);
// Enters user with password; a user who is there already keeps the stored
// password (it changes only through StoreUserPassword, after the old one).
void AddUserWhenMissing(THdbc* db, const QString& user, const QString& password);

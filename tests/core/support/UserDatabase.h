#pragma once

#include <QString>
#include <memory>

class THdbc;

// A practice database of one user for the login, options and wizard tests:
// the program's template when the build ships one, else the few tables
// these tests touch.
namespace UserDatabase {

// Makes the database file at path (its folder is created).
void Create(const QString& path);
// Creates it with a user row whose password is hashed.
void CreateWithUser(const QString& path, const QString& user, const QString& password);
// A connection pointed at path (not connected).
std::unique_ptr<THdbc> ConnectionTo(const QString& path);
// The number of rows for user in table `user`.
int UserRows(const QString& path, const QString& user);
// The Des of the "cal_times" row, or a null text when there is none.
QString WorkTimeText(const QString& path);

} // namespace UserDatabase

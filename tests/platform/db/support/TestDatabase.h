#pragma once

#include <QString>
#include <QStringList>

namespace TestDatabase {

// Makes a new SQLite file at `path` and runs the statements on it (the
// program itself never creates a database). Fails the test on an error.
bool Create(const QString& path, const QStringList& statements);

} // namespace TestDatabase

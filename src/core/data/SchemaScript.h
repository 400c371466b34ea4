#pragma once

#include <QString>

// Runs a script of SQL statements (separated by ";") on a database file,
// creating the file when it does not exist, in one transaction. Used where a
// database is built from text: the reference classifiers at build time and
// test fixtures. Returns false with the driver's message in *error (when
// given) when a statement fails; the file then keeps nothing of the script.
bool ExecuteSqlScript(const QString& databaseFile, const QString& script, QString* error = nullptr);

// The same with the script read from a UTF-8 text file.
bool ExecuteSqlScriptFile(const QString& databaseFile, const QString& scriptFile, QString* error = nullptr);

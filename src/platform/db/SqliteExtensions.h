#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

struct sqlite3;

// Registers on one SQLite connection what the program's SQL expects of the
// original engine: Unicode LCASE/LOWER and UCASE/UPPER, a LIKE (with and
// without ESCAPE) that ignores case as LCASE folds it, and the
// case-insensitive Latvian collation "LV".
void RegisterSqliteExtensions(sqlite3* db);

#pragma once

struct sqlite3;

// Registers on one SQLite connection what the program's SQL expects of the
// original engine: Unicode LCASE/LOWER and UCASE/UPPER, a LIKE (with and
// without ESCAPE) that ignores case as LCASE folds it, and the
// case-insensitive Latvian collation "LV".
void RegisterSqliteExtensions(sqlite3* db);

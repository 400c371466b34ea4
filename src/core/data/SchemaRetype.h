#pragma once

#include <QString>

class THdbc;

// Gives a column of an existing table a new declared type. SQLite has no
// ALTER COLUMN, so the table is rebuilt under the same name: columns in the
// same order with their constraints and defaults, rows and keys as they were,
// its indexes, and its autonumber counter (so keys of deleted rows are never
// handed out again). Throws EODBC when the table or column is missing or a
// statement fails; run it inside a transaction so that a failure leaves the
// table as it was.
void RetypeColumn(THdbc& hdbc, const QString& table, const QString& column, const QString& type);

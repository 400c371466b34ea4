#pragma once

#include <QString>
#include <QStringList>

// Practice databases for the schema and upgrade tests, built from the SQL
// fixtures in tests/core/fixtures, and their shape as SQLite reports it.
namespace SchemaFixtures {

// Builds `file` from fixtures/practice-untouched.sql and then
// fixtures/<fixture>.sql (e.g. "practice-pre18"); fails the test on error.
bool build(const QString& file, const QString& fixture);

// One line per table, column and index of a database file, in table order:
// "table.column type notnull=N default=D pk=P" and
// "table index name unique=U (columns)". Lines differing only in `ignore`
// ("sktalons.Talnr notnull") are written without that attribute.
QStringList shape(const QString& file, const QStringList& ignore = {});

// The tables of a database file, sorted.
QStringList tables(const QString& file);

// The first column of the first row of a query on a database file, or an
// invalid value.
QVariant scalar(const QString& file, const QString& sql);

} // namespace SchemaFixtures

#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// The bridge between the program's statements, written in the ODBC dialect,
// and SQLite. Dates live in the database as "yyyy-mm-dd hh:mm:ss" text.
namespace SqlDialect {

struct Statement {
    // SQLite text: escapes turned into literals, every parameter a "?".
    QString sql;
    // One entry per "?" in order: the parameter's name without its colon, or
    // empty for a positional "?" of the original text.
    QStringList parameters;
};

// Turns ODBC date and time-stamp escapes ({d '...'}, {ts '...'}, {t '...'})
// outside string literals and quoted names into SQLite text literals, and
// named parameters (":name") into positional ones.
Statement Translate(const QString& sql);

// The stored text of a date and of a time stamp.
QString DateText(const QDate& date);
QString DateTimeText(const QDateTime& dateTime);

// A value as it is bound: dates and times as their stored text, booleans as
// 0/1, empty variants as NULL.
QVariant ToStorage(const QVariant& value);

// Reads a stored date or time stamp (text in either stored form or ISO
// form, or a Qt date value); invalid when the value is NULL or not a date.
QDateTime ParseDateTime(const QVariant& value);
// The day of such a value, the same as ParseDateTime's date without working
// out the local time (which asks the system's time zone every time).
QDate ParseDate(const QVariant& value);

// A table or column name in brackets, so names that are SQL words ("Where",
// "Key") stay names.
QString QuoteName(const QString& name);

// The SQL expression that joins text columns with a blank between them, as
// text fields are joined in code: a NULL column counts as empty text rather
// than making the whole NULL, as "||" alone would ("Bērziņš " for a
// surname without a first name).
QString BlankJoined(const QStringList& columns);

// The statement without its closing ORDER BY clause, for questions whose
// answer does not depend on the order (how many rows, which keys match):
// sorting every row for them costs as much as the whole query. A statement
// whose ORDER BY is followed by LIMIT or OFFSET keeps it, as the rows would
// change, and so does one whose clause holds a "?" parameter; ORDER BY
// inside parentheses, strings or quoted names is no clause.
QString WithoutOrderBy(const QString& sql);
// The terms of that same closing ORDER BY clause, each as written ("Last
// COLLATE LV DESC"); none when WithoutOrderBy would keep the clause.
QStringList OrderByTerms(const QString& sql);

} // namespace SqlDialect

#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QList>
#include <QString>

// The statement that reads a long list's keys in the list's order.
struct TKeysQuery {
    // The key first. When the list sorts by the Latvian alphabet alone the
    // statement has no ORDER BY; its terms follow the key instead, for the
    // program to sort by (THdbc::FirstColumnInLatvianOrder).
    QString sql;
    // One flag a term when the program sorts; empty when SQLite does.
    QList<bool> descending;

    bool ProgramSorts() const { return !descending.isEmpty(); }
};

// The keys statement of a list's query `inner` whose key column is
// `keyColumn`. A query of all columns of one table asks for the key alone,
// so that a sort carries the keys and not whole rows; any other query is
// read whole and its keys picked from it.
TKeysQuery KeysQuery(const QString& inner, const QString& keyColumn);

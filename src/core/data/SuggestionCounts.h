#pragma once

#include <QString>
#include <QStringList>

class THdbc;

// How often each value stands in the columns that feed the record pages'
// suggestion lists, kept in the practice database by triggers as rows are
// written (by any workstation), so that a list of the most frequent values
// is read from a few rows instead of counting every record of every patient.
namespace SuggestionCounts {

// The tables and their counted columns.
struct CountedTable {
    const char* Table;
    QStringList Columns;
};
const QList<CountedTable>& CountedTables();

// Whether every column of the comma-separated list is counted for table.
bool IsCounted(const QString& table, const QString& columns);

// The count table, its index and the triggers, for a new database (the
// tables they count are there and empty).
QStringList SchemaStatements();

// Whether the counts are kept in the connection's database: the count
// table and every trigger are there. Throws EODBC.
bool AreKept(THdbc* hdbc);

// Makes a current practice database keep the counts: when anything is
// missing (an older program made the database, or an upgrade rebuilt a
// table and its triggers with it) the counts are made afresh from the
// records and the triggers put in place, in one transaction. Throws EODBC;
// a failure leaves the database as it was.
void Ensure(THdbc* hdbc);

// The most frequent non-blank values of the counted columns, as
// FrequentValues (FunkcLists.h) reads one column over every patient, and
// FrequentValuesTogether several: a value counts in all the columns
// together.
QStringList FrequentValues(THdbc* hdbc, const QString& table, const QString& columns, int limit);

} // namespace SuggestionCounts

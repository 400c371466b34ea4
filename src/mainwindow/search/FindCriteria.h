#pragma once

#include <QString>

// What the patient search can ask about: fifteen groups, each a table of
// the practice database with an alias, each with its column lines. The SQL
// of a search is built from these names only, never from typed text.
namespace FindCriteria {

enum class ValueType { Text, Integer, Number, Date };

struct ColumnLine {
    const char* Caption;
    const char* Column; // a column of the table, or an expression over the alias
    ValueType Type;
    bool IsExpression = false;
};

struct Group {
    const char* Caption;
    const char* Table;
    const char* Alias;
    const ColumnLine* Columns;
    int ColumnCount;
    // The patient's own groups have no "Ir ieraksti" line.
    bool HasRecordsLine;
};

int GroupCount();
const Group& GroupAt(int index);
// "p.Last", or for an expression "(a.Paid-a.Charge)".
QString ColumnSql(const Group& group, const ColumnLine& line);

} // namespace FindCriteria

#pragma once

#include "clinical/import/ImportGrid.h"

#include <QHash>
#include <QString>
#include <functional>

class THdbc;

// Adding the rows of an import grid to the patient register.
namespace ImportPatients {

struct Counts {
    int Added = 0;
    int NotAdded = 0; // already registered, or refused by the database
};

// The personal code of a cell: its digits, when there are exactly eleven,
// as DDMMYY-CNNNN; empty otherwise.
QString NormalisedPersonalCode(const QString& cell);
// "siev" or "vīr" from a sex cell beginning with s or v (case ignored),
// else from the first name's last letter (a, e: "siev"; o, s, š: "vīr",
// lower-case letters only); empty when neither tells.
QString SexOf(const QString& sexCell, const QString& firstName);

// The declared widths of the patient table's text columns, by column name.
QHash<QString, int> PatientColumnWidths(THdbc* hdbc);
// Cells longer than their patient column allows, one line each ("Rindā 3
// lauks "Uzvārds" ir garāks par 20 zīmēm."), at most `limit` lines and a
// line that says how many more; empty when every value fits. The first
// such cell goes to *first. The personal code and the sex are written as
// worked out, so their cells are not measured.
QStringList LongValues(const TImportGrid& grid, const QHash<QString, int>& widths, TGridCell* first = nullptr,
    int limit = 10);

// Adds each row that is not already registered (the same personal code and
// the same surname, case and surrounding blanks ignored), birth date from
// the code and sex worked out for each row. All rows go in one
// transaction: a row the database refuses counts as not added, while any
// other failure undoes the whole import and is thrown (EODBC). `progress`
// hears the number of rows done.
Counts Import(THdbc* hdbc, const TImportGrid& grid, const std::function<void(int)>& progress = {});

} // namespace ImportPatients

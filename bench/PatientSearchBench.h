#pragma once

class QString;

// Times the patient search with three conditions (a surname part, a
// check-up's diagnosis code and date) through the patient list, as the
// search window shows its result, beside the same statement and the same
// reads through the sqlite3 command line. Prints the figure; false when
// the target was missed.
bool RunPatientSearchBench(const QString& databasePath, int patients);

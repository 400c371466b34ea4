#pragma once

#include <QString>

// Times the patient import wizard's work (reading the file, the column and
// width checks, the insert) for 10,000 patients from a comma-separated file
// and from an Excel workbook, beside the sqlite3 command line's .import of
// the same file; prints its figures. Files go to `folder`.
void RunPatientImportBench(const QString& folder);

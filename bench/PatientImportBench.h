#pragma once

#include <QString>

// Times the patient import wizard's work (the preview and the reading of the
// file, the column and width checks, the insert, the patient list read
// again) for 10,000 patients from a comma-separated file and from an Excel
// workbook into a register of `registerPatients`, beside the sqlite3
// command line's .import of the same file into the same register and its
// list read again; prints its figures, false when a target was missed.
// Files go to `folder`, the register is kept in `registerFolder`.
bool RunPatientImportBench(const QString& folder, const QString& registerFolder, int registerPatients);

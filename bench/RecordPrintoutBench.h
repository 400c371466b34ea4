#pragma once

#include <QString>

// Times the patient-record printout of one patient with 1,000 check-ups,
// 200 manipulations and 100 payments (a practice database built in the
// folder), every section ticked, printed to a PDF file, and the memory the
// print takes at its peak. Prints the figures; false when a target was
// missed.
bool RunRecordPrintoutBench(const QString& folder);

#pragma once

#include <QString>

// Times the patient-record printout of one patient with 10,000 check-ups,
// 200 manipulations and 100 payments (a practice database built in the
// folder), every section ticked, printed to a PDF file. Prints the figure;
// false when the target was missed.
bool RunRecordPrintoutBench(const QString& folder);

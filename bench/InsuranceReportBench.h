#pragma once

#include <QString>

// Times the report to one insurer of 10,000 payments in a month (a
// practice database built in the folder, with other payers' and other
// months' payments beside them): the payments read and the file written,
// once as an Excel workbook and once as CSV. Prints the figures; false when
// a target was missed.
bool RunInsuranceReportBench(const QString& folder);

#pragma once

#include <QString>

// Times the vaccination reminder's searches over a practice database of
// `patients` with 5 vaccinations each (built in the folder) and prints
// the figures; false when a target was missed.
bool RunVaccinationBench(const QString& folder, int patients);

#pragma once

#include <QString>

// Builds the benchmark's practice database: the program's own practice
// schema, then
// `patients` patients with `checkupsEach` check-ups each, written in one
// transaction through prepared statements. Returns false with a message on
// stderr when the file cannot be made.
bool BuildBenchDatabase(const QString& path, int patients, int checkupsEach);

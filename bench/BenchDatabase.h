#pragma once

#include <QString>

// Builds the benchmark's practice database: the program's own practice
// schema, then
// `patients` patients with `checkupsEach` check-ups each, written in one
// transaction through prepared statements. Returns false with a message on
// stderr when the file cannot be made.
bool BuildBenchDatabase(const QString& path, int patients, int checkupsEach);

// Makes an empty practice database at the path (replacing a file there):
// the program's own practice schema and no rows. False with a message on
// stderr when the file cannot be made.
bool CreateEmptyPracticeDatabase(const QString& path);

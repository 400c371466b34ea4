#pragma once

class QString;

// Times the patient list of a practice database the way the program reads
// it (the login step's list with its count and first screen, a title-click
// sort and back, fast find by surname, a switch to a patient's check-ups and
// the page-button counts), each beside its fair peer through the sqlite3
// command line. Prints the figures; false when a target was missed.
bool RunPatientListBench(const QString& databasePath, int patients);

#pragma once

class QString;

// Times the main window's own paths on a practice database: the login
// step's patient list opened into the real grid, the check-up page with its
// suggestion lists at the first visit and after a new check-up, and fast
// find through the surname box's timer in the surname order and after a
// sort by another column. Prints the figures; false when a target was
// missed.
bool RunMainWindowBench(const QString& databasePath, int patients);

#pragma once

class SqliteCli;

// Times the main window's own paths on the practice database the data
// module (DM1) already points at: the login step's patient list opened into
// the real grid, the switch to the check-up page with its grid, and fast
// find through the surname box's timer. Prints the figures; false when a
// target was missed.
bool RunMainWindowBench(const SqliteCli& cli);

#pragma once

class SqliteCli;
class TDM1;

// Times the patient search with three conditions (a surname part, a
// check-up's diagnosis code and date) on the bench's practice database
// through the patient list, as the search window shows its result; prints
// the figure beside the same statement through the sqlite3 command line.
void RunPatientSearchBench(TDM1& dm, const SqliteCli& cli);

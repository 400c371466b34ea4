#pragma once

#include <QStringList>

class THdbc;

// The practice database (one "tervix.mdb" per doctor) at the program's schema
// version, as SQLite DDL.
//
// Column types keep the meaning of the Access types they stand for, under
// names whose SQLite affinity stores the values as the program reads them:
//   autonumber      INTEGER PRIMARY KEY AUTOINCREMENT (keys are never reused,
//                   so a voice note or photo named by a key stays its record's)
//   32-bit integer  INTEGER       16-bit SMALLINT       0..255 TINYINT
//   yes/no          BOOLEAN DEFAULT 0 (0 or 1; a NULL reads as "no")
//   date and time   DATETIME      text 'yyyy-mm-dd hh:mm:ss', midnight when
//                                 only the day matters
//   floating point  DOUBLE
//   money           NUMERIC(15,2) SQLite keeps a whole amount as an integer and
//                   any other as a 64-bit double; every amount to the cent
//                   below 10^13 reads back exactly once rounded to two places,
//                   so readers round totals to cents (ROUND(SUM(Charge), 2)).
//   text of n       VARCHAR(n)    (SQLite does not cut longer text; the
//                                 length is what edits may take)
//   memo            LONGTEXT
// A column that must be unique is a plain column plus a unique index named
// <table>_<column>, the form the upgrade can also give an existing table.
// Per-patient tables carry an index on Pacid named <table>_Pacid.

inline constexpr double ProgramSchemaVersion = 2.4;

namespace Schema {

// Every statement that makes an empty database a practice database at
// ProgramSchemaVersion: tables, indexes and the version row.
const QStringList& PracticeSchemaStatements();

// Names of the tables of the practice database, in creation order.
const QStringList& PracticeTableNames();

// Indexes that only speed up searches, part of PracticeSchemaStatements();
// EnsureSearchIndexes adds those missing to a current database (throws
// EODBC).
const QStringList& SearchIndexStatements();
void EnsureSearchIndexes(THdbc& hdbc);

// Runs PracticeSchemaStatements() on the connection (an empty database), in
// one transaction. Throws EODBC when a statement fails; nothing is left behind.
void CreatePracticeSchema(THdbc& hdbc);

} // namespace Schema

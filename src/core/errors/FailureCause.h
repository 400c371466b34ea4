#pragma once

#include <QString>

class EODBC;

// The common causes of a failure of the database or of a file, which the
// doctor reads in words of ours instead of the system's English.
enum class TFailureCause {
    Other, // anything else: the system's own text is shown
    Busy,  // another workstation holds the database (busy or locked)
    DiskFull,
    ReadOnly,     // a disk or folder that cannot be written
    NotFound,     // no such file or folder
    NoPermission, // no right to the file or folder
    CannotOpen,   // the file cannot be opened: missing, or no right to it
    Damaged,      // a damaged database file
};

// The cause of a database error, by SQLite's result code when the error
// carries one, else by the words of its text.
TFailureCause DatabaseFailureCause(const EODBC& error);
// The cause of a failure that the system or SQLite described in text (a
// file that could not be written, a copy that failed).
TFailureCause FailureCauseOfText(const QString& systemText);

// Our text of a common cause; empty for any other.
QString FailureCauseText(TFailureCause cause);

// What the doctor reads of a database error: our text of its cause, or the
// driver's message without its source names.
QString DatabaseErrorText(const EODBC& error);
// What the doctor reads of a file failure: our text of its cause, or the
// system's text as it is.
QString FileErrorText(const QString& systemText);

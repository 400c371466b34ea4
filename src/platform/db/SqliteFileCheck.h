#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QString>

// Checks a database file before anything reads or writes it. SQLite's own
// integrity check passes on a file whose end was cut off (a copy stopped by
// a full disk or a pulled stick): its last pages simply read as zeros. The
// header says how many pages the file holds, so a short file shows itself.

// Why the file cannot serve as a database (a folder; a SQLite file shorter
// than its header declares), in words for the user that name the file;
// empty when nothing is wrong that can be seen without opening it. A file
// that is not SQLite at all is left to the opening, which says so.
QString SqliteFileProblem(const QString& path);

#pragma once

#include <QString>
#include <QStringList>

// The same statements through the sqlite3 command line, timed by its own
// ".timer": the raw cost of the query without the program around it.
class SqliteCli {
public:
    explicit SqliteCli(QString databasePath);
    // The fastest of `repeats` runs of the statements together, in ms.
    // Output goes to /dev/null, so formatting is in the figure and the
    // terminal is not.
    double Fastest(const QStringList& statements, int repeats) const;

private:
    QString m_path;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TOEDataSet;

// What the sqlite3 command line runs as the fair peer of a program path.
namespace BenchPeers {

// The column lower-cased as the program folds it: the command line's lower()
// knows ASCII only, so the Latvian capitals are replaced one by one.
QString LatvianLower(const QString& column);

// The keys of the open list's first rows (those a grid's first screen
// reads), as they stand in the data set.
QList<qint64> FirstKeys(TOEDataSet& list, int count);

// Reading a patient list as the program does: the keys in the list's order,
// the count, and the rows of the first screen; sorted, as the program's
// Latvian order is, without the help of an index.
QStringList ListStatements(const QString& fromAndWhere, const QString& orderBy, const QList<qint64>& screenKeys);

// The program's own statement for the command line: its parameters written
// in as text, LCASE as lower and the Latvian collation left out (the
// command line sorts by bytes).
QString CliStatement(QString sql, const QVariantMap& params);

} // namespace BenchPeers

/*
 * Times statements through an external sqlite3 process. Fastest writes a script that turns .timer
 * on, repeats the statement group repeats times, and feeds it read-only to the database. It then
 * parses one "Run Time" line per statement and returns the cheapest complete group.
 */
#include "BenchSqliteCli.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

SqliteCli::SqliteCli(QString databasePath)
    : m_path(std::move(databasePath))
{
}

double SqliteCli::Fastest(const QStringList& statements, int repeats) const
{
    // Query output goes to /dev/null, while the timer lines still reach standard output for
    // parsing.
    QByteArray script = ".timer on\n.output /dev/null\n";
    for (int i = 0; i < repeats; ++i) {
        for (const QString& sql : statements)
            script += sql.toUtf8() + ";\n";
    }
    QProcess cli;
    cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-readonly"), m_path});
    if (!cli.waitForStarted()) {
        std::fprintf(stderr, "bench: the sqlite3 command line is not installed\n");
        // A result of 0 means "no peer" to the figure printers.
        return 0;
    }
    cli.write(script);
    cli.closeWriteChannel();
    // The wait has no timeout, so a hanging statement blocks the bench.
    cli.waitForFinished(-1);

    // "Run Time: real 0.123 user 0.100000 sys 0.020000", one line a statement.
    static const QRegularExpression timeLine(
        QStringLiteral(R"(Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+))"));
    QList<double> perStatement;
    auto it = timeLine.globalMatch(QString::fromUtf8(cli.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // The real time has a millisecond's resolution; small statements
        // are measured by their processor time instead.
        const double real = m.captured(1).toDouble();
        const double cpu = m.captured(2).toDouble() + m.captured(3).toDouble();
        // For example, real 0.001 with user 0.0008 and sys 0.0004 gives 1.2 ms, whereas real 0.012
        // gives 12 ms.
        perStatement.append(1000.0 * (real >= 0.005 ? real : std::max(real, cpu)));
    }
    double best = 1e300;
    const int n = int(statements.size());
    // Lines are grouped n at a time in script order, so a trailing partial group is ignored.
    for (int run = 0; run + 1 <= perStatement.size() / n; ++run) {
        double total = 0;
        for (int s = 0; s < n; ++s)
            total += perStatement[run * n + s];
        best = std::min(best, total);
    }
    // When no time lines were parsed, the result is 0.
    return best == 1e300 ? 0 : best;
}

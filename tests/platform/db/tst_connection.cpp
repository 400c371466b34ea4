/*
 * Tests THdbc connections, THstmt statements and TTransaction groups on real SQLite files. Each
 * file is made fresh by makeDb inside a temporary folder that init replaces before every test
 * function and data row. A connection names its file through a "DBQ=" attribute and connects on
 * the first Execute if it is not already connected. The tests check that failures raise EODBC
 * carrying the file name and a native code, while misuse raises EDataMisuse. They also cover how
 * NULLs, dates and skipped local times pass through, how long a lock held by another process is
 * waited on, and that FirstColumn returns exactly what Qt SQL reads.
 */
#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TTransaction.h"
#include "support/TestDatabase.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Connections, statements and transactions on real SQLite files.
class ConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void missingFileIsAnErrorAndNotCreated();
    void nonSqliteFileNamesTheFile();
    void badFilesRefusedUnopened_data();
    void badFilesRefusedUnopened();
    void duplicateKeyCarriesNative1605();
    void nullReadsAsZeroOrEmpty();
    void escapesAndDatesThroughTheDatabase();
    void skippedLocalTimeIsStoredAsChosen();
    void timeWithoutADayIsRefused();
    void unboundParameterIsAnError();
    void executeConnectsAndRepointing();
    void transactionRollsBackUnlessCommitted();
    void waitForAnotherProcesssLock_data();
    void waitForAnotherProcesssLock();
    void firstColumnReadsAsQtSql_data();
    void firstColumnReadsAsQtSql();
    void firstColumnFailureCarriesSqlitesCode();

private:
    // Returns an empty path when the fixture fails, so the test then fails at connect rather than
    // on a stray file.
    QString makeDb(const QString& name = "tervix.mdb");
    // Replacing the folder destroys the previous one and removes the last test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ConnectionTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

QString ConnectionTest::makeDb(const QString& name)
{
    const QString file = m_dir->filePath(name);
    // The unique index on (Pacid, Checknr) is what the duplicate-key tests run into.
    const bool ok = TestDatabase::Create(file,
        {"CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Checknr INTEGER,"
         " Dat TEXT, Diag TEXT, Summa REAL)",
            "CREATE UNIQUE INDEX ux ON checkup (Pacid, Checknr)"});
    return ok ? file : QString();
}

void ConnectionTest::missingFileIsAnErrorAndNotCreated()
{
    // The anna subfolder is never created, so no file can be there. The test also checks that the
    // failed connect does not make one.
    const QString file = m_dir->filePath("anna/tervix.mdb");
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    try {
        hdbc.Connect();
        QFAIL("connected to a missing file");
    } catch (const EODBC& e) {
        QVERIFY2(e.Message.contains(file), qPrintable(e.Message));
    }
    // A refused connect leaves the connection closed.
    QVERIFY(!hdbc.Connected());
    QVERIFY(!QFile::exists(file));

    // A statement on it fails the same way and creates nothing either.
    THstmt stmt(&hdbc);
    // Execute would connect on its own, so it meets the same refusal and still creates nothing.
    stmt.SetSQL("SELECT 1");
    QVERIFY_THROWS_EXCEPTION(EODBC, stmt.Execute());
    QVERIFY(!QFile::exists(file));
}

void ConnectionTest::nonSqliteFileNamesTheFile()
{
    const QString file = m_dir->filePath("tervix.mdb");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A 20-byte header padded with 0x7f to 4096 bytes, giving a file that is not a SQLite
    // database.
    f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).leftJustified(4096, '\x7f'));
    f.close();
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    try {
        hdbc.Connect();
        QFAIL("connected to a file that is not a SQLite database");
    } catch (const EODBC& e) {
        QVERIFY2(e.Message.contains(file), qPrintable(e.Message));
        QVERIFY2(e.Message.contains("nav SQLite datubāze"), qPrintable(e.Message));
    }
    QVERIFY(!hdbc.Connected());
    // Still 4096 bytes, so the failed connect wrote nothing into the file.
    QCOMPARE(QFileInfo(file).size(), 4096);
}

void ConnectionTest::badFilesRefusedUnopened_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message"); // %1: the file; empty: it opens
    // "truncate N" cuts N bytes off the end: 100 leaves a partial last page, and 4096 leaves the
    // file a whole page short.
    QTest::newRow("last page cut short") << "truncate 100"
                                         << "Datubāzes datne \"%1\" ir bojāta: tā ir īsāka";
    QTest::newRow("last page missing") << "truncate 4096"
                                       << "Datubāzes datne \"%1\" ir bojāta: tā ir īsāka";
    QTest::newRow("a folder") << "folder"
                              << "Datubāzes datnes vietā \"%1\" ir direktorija, nevis datne.";
    // The undamaged file must open, so an empty message means no exception is expected.
    QTest::newRow("whole") << "none" << QString();
}

void ConnectionTest::badFilesRefusedUnopened()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QString file = makeDb();
    {
        // A separate connection in its own scope, so it is closed before the file is damaged.
        THdbc fill;
        fill.Attributes = {"DBQ=" + file};
        THstmt stmt(&fill);
        // 300 rows, each with a 200-digit Diag, make about 60,000 bytes of text. The file
        // therefore spans many pages, and cutting its end removes real data.
        stmt.SetSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                    " INSERT INTO checkup (Pacid, Checknr, Diag) SELECT i, 1, printf('%0200d', i) FROM n");
        stmt.Execute();
    }
    if (damage.startsWith("truncate")) {
        QFile f(file);
        // section(' ', 1) takes the byte count; for example, "truncate 100" gives 100.
        QVERIFY(f.resize(f.size() - damage.section(' ', 1).toInt()));
    } else if (damage == "folder") {
        // The folder row ignores the filled file and points at a new directory instead.
        file = m_dir->filePath("folder.mdb");
        QVERIFY(QDir().mkpath(file));
    }
    // Returns a SHA-1 of the file's bytes, or an empty array when the path cannot be read, as for
    // the folder. Comparing the hash before and after shows whether connecting changed anything.
    const auto digest = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                           : QByteArray();
    };
    const QByteArray before = digest();

    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    try {
        hdbc.Connect();
        // Reaching this line means Connect succeeded, which only the whole-file row allows.
        QVERIFY2(message.isEmpty(), "a bad file was opened");
    } catch (const EODBC& e) {
        QVERIFY2(!message.isEmpty(), qPrintable(e.Message));
        // The row's text, with the path in native separators, must begin the driver's part of the
        // message. Every refusal also carries the DamagedFile code.
        QVERIFY2(DriverMessageText(e).startsWith(message.arg(QDir::toNativeSeparators(file))), qPrintable(e.Message));
        QCOMPARE(e.NativeError, EODBC::DamagedFile);
        QVERIFY(!hdbc.Connected());
    }
    QCOMPARE(digest(), before);
    // No journal is left either, so the refusal did not leave a write in progress.
    QVERIFY(!QFile::exists(file + "-journal"));
}

void ConnectionTest::duplicateKeyCarriesNative1605()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (?, ?)");
    // The same values are executed twice, so the second run breaks the unique index ux.
    stmt.BindParam(1, 7);
    stmt.BindParam(2, 1);
    stmt.Execute();
    QCOMPARE(stmt.RowsAffected(), 1);
    try {
        stmt.Execute();
        QFAIL("duplicate accepted");
    } catch (const EODBC& e) {
        QCOMPARE(e.NativeError, EODBC::DuplicateKey);
    }
    // Checkid 1 is the id the first insert received in the empty table. This insert therefore
    // collides with the primary key rather than with the index.
    stmt.SetSQL("INSERT INTO checkup (Checkid, Pacid, Checknr) VALUES (1, 8, 1)");
    try {
        stmt.Execute();
        QFAIL("duplicate primary key accepted");
    } catch (const EODBC& e) {
        QCOMPARE(e.NativeError, -1605);
    }
    // Other errors keep their own code.
    stmt.SetSQL("SELECT * FROM nosuchtable");
    try {
        stmt.Execute();
        QFAIL("no error");
    } catch (const EODBC& e) {
        QVERIFY(e.NativeError != -1605);
        // Messages carry this prefix followed by SQLite's own text, which names the table.
        QVERIFY(e.Message.startsWith("[Ordivale][SQLite] "));
        QVERIFY(e.Message.contains("nosuchtable"));
    }
}

void ConnectionTest::nullReadsAsZeroOrEmpty()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    // No checkup has Pacid 99, so the aggregates return a single row in which every column is
    // NULL.
    stmt.SetSQL("SELECT MAX(Checknr), MAX(Diag), MAX(Dat), MAX(Summa) FROM checkup WHERE Pacid = :pacid");
    // Bound as "PACID" to the placeholder written ":pacid": the name matches without the colon and
    // in a different case.
    stmt.BindParam("PACID", 99);
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    // Each NULL reads as its type's empty value. Only ColIsNull tells it apart from a stored zero
    // or empty text.
    QCOMPARE(stmt.ColInteger(1), 0);
    QCOMPARE(stmt.ColString(2), QString());
    QVERIFY(!stmt.ColDate(3).isValid());
    QCOMPARE(stmt.ColDouble(4), 0.0);
    QVERIFY(stmt.ColIsNull(1));
    QVERIFY(!stmt.Fetch());
    // The query has only four columns and no row is current, so asking for column 5 is misuse
    // rather than a database error.
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, stmt.ColValue(5));
}

void ConnectionTest::escapesAndDatesThroughTheDatabase()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    const QList<QDateTime> dates
        = {QDateTime(QDate(2024, 1, 30), QTime(23, 59, 0)), QDateTime(QDate(2024, 1, 31), QTime(0, 0)),
            QDateTime(QDate(2024, 1, 31), QTime(10, 15, 0)), QDateTime(QDate(2024, 2, 1), QTime(0, 0))};
    for (int i = 0; i < dates.size(); ++i) {
        stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (1, :nr, :dat)");
        stmt.BindParam("nr", i + 1);
        // The second row is bound as a bare QDate and the others as QDateTime, so the later
        // queries compare both forms.
        stmt.BindParam("dat", i == 1 ? QVariant(dates[i].date()) : QVariant(dates[i]));
        stmt.Execute();
    }
    // Row 2 was bound as a day alone and matches the {d} literal. Row 3, on the same day but with
    // a time, does not.
    stmt.SetSQL("SELECT Checknr FROM checkup WHERE Dat = {d '2024-01-31'}");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 2);
    QVERIFY(!stmt.Fetch());

    // Rows 2 and 3 fall on 31 January. Row 1, at 23:59 the day before, is below the range. Row 4,
    // at midnight on 1 February, is excluded by the strict upper bound, so the count is 2.
    stmt.SetSQL("SELECT count(*) FROM checkup WHERE Dat >= {d '2024-01-31'} AND Dat < {ts '2024-02-01 00:00:00'}");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 2);

    stmt.SetSQL("SELECT Dat FROM checkup WHERE Checknr = 3");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    // Dates are stored as text in the "yyyy-MM-dd HH:mm:ss" form.
    QCOMPARE(stmt.ColString(1), QString("2024-01-31 10:15:00"));
    // Column names are matched regardless of case.
    QCOMPARE(stmt.ColDateTime("dat"), dates[2]);
    QCOMPARE(stmt.ColDate("DAT"), QDate(2024, 1, 31));
    QCOMPARE(stmt.ColName(1), QString("Dat"));
    QCOMPARE(stmt.ColCount(), 1);
}

void ConnectionTest::skippedLocalTimeIsStoredAsChosen()
{
    // In Riga the clocks go from 03:00 to 04:00 on the last Sunday of March:
    // 03:30 that day is no local time, yet it is the time a doctor chose.
    TestSupport::LocalTimeZone riga("Europe/Riga");
    if (!riga.Available())
        QSKIP("the Europe/Riga zone is not installed");
    // QDateTime rejects this wall-clock time in the Riga zone, as the next line confirms.
    const QDateTime skipped(QDate(2026, 3, 29), QTime(3, 30));
    QVERIFY(!skipped.isValid());
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (1, 1, :dat)");
    // Although the value is invalid, it is stored as the chosen 03:30. Binding the same value in
    // the WHERE clause finds that row again.
    stmt.BindParam("dat", skipped);
    stmt.Execute();
    stmt.SetSQL("UPDATE checkup SET Diag = 'x' WHERE Dat = :dat");
    stmt.BindParam("dat", skipped);
    stmt.Execute();
    QCOMPARE(stmt.RowsAffected(), 1);
    stmt.SetSQL("SELECT Dat FROM checkup WHERE Checknr = 1");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColString(1), QString("2026-03-29 03:30:00"));
    QCOMPARE(stmt.ColDateTime(1).time(), QTime(3, 30));
}

void ConnectionTest::timeWithoutADayIsRefused()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (1, 1, :dat)");
    // A valid time on an invalid date must be refused before anything is written, which the count
    // of 0 confirms.
    stmt.BindParam("dat", QDateTime(QDate(), QTime(9, 0)));
    QVERIFY_THROWS_EXCEPTION(EODBC, stmt.Execute());
    stmt.SetSQL("SELECT count(*) FROM checkup");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 0);
    // No value at all stays NULL.
    stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (1, 2, :dat)");
    // A default QDateTime has neither a date nor a time, so it is bound as NULL rather than
    // refused.
    stmt.BindParam("dat", QDateTime());
    stmt.Execute();
    stmt.SetSQL("SELECT count(*) FROM checkup WHERE Dat IS NULL");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 1);
}

void ConnectionTest::unboundParameterIsAnError()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    stmt.SetSQL("SELECT * FROM checkup WHERE Pacid = :pacid");
    try {
        stmt.Execute();
        QFAIL("ran with an unbound parameter");
    } catch (const EDataMisuse& e) {
        // The message names the placeholder that had no value.
        QVERIFY(e.Message.contains(":pacid"));
    }
}

void ConnectionTest::executeConnectsAndRepointing()
{
    const QString first = makeDb("a.mdb");
    const QString second = makeDb("b.mdb");
    THdbc hdbc;
    hdbc.LoginTimeOut = 20;
    hdbc.Attributes = {"DBQ=" + first};
    THstmt stmt(&hdbc);
    stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (1, 1)");
    // Not yet connected, so the Execute below connects on demand.
    QVERIFY(!hdbc.Connected());
    stmt.Execute();
    QVERIFY(hdbc.Connected());

    // Re-pointing as the login does: disconnect, one DBQ line, execute.
    hdbc.Disconnect();
    hdbc.Attributes = {"DBQ=" + second};
    stmt.SetSQL("SELECT count(*) FROM checkup");
    // Execute connects again, now to the second file, whose table is empty, so the count is 0.
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 0);
    QCOMPARE(hdbc.DatabaseFile(), second);

    // Two connections to one file are independent.
    THdbc other;
    // A lower-case "dbq" is accepted. This connection gets a name of its own and sees the row
    // inserted through the first one.
    other.Attributes = {"dbq=" + first};
    QVERIFY(other.ConnectionName() != hdbc.ConnectionName());
    THstmt otherStmt(&other);
    otherStmt.SetSQL("SELECT count(*) FROM checkup");
    otherStmt.Execute();
    QVERIFY(otherStmt.Fetch());
    QCOMPARE(otherStmt.ColInteger(1), 1);
}

void ConnectionTest::transactionRollsBackUnlessCommitted()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    THstmt stmt(&hdbc);
    // Uses a separate statement on the same connection, so it sees rows that an open transaction
    // has not yet committed.
    const auto count = [&] {
        THstmt c(&hdbc);
        c.SetSQL("SELECT count(*) FROM checkup");
        c.Execute();
        c.Fetch();
        return c.ColInteger(1);
    };
    {
        // Ends without Commit, so its insert is rolled back when the scope closes.
        TTransaction t(&hdbc);
        stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (1, 1)");
        stmt.Execute();
        QCOMPARE(count(), 1);
    }
    QCOMPARE(count(), 0);
    {
        TTransaction outer(&hdbc);
        stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (1, 1)");
        stmt.Execute();
        {
            // The inner group ends uncommitted and takes back only its own row (1, 2). The outer
            // row (1, 1) stays, so the count is 1, and the outer commit keeps it.
            TTransaction inner(&hdbc);
            stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (1, 2)");
            stmt.Execute();
        }
        QCOMPARE(count(), 1);
        outer.Commit();
    }
    QCOMPARE(count(), 1);
    // A failing statement inside: nothing of the group stays.
    try {
        // (2, 1) goes in first. Then (1, 1) repeats the committed row and throws before Commit.
        // Leaving the scope rolls (2, 1) back too, so the count stays 1.
        TTransaction t(&hdbc);
        stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (2, 1)");
        stmt.Execute();
        stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (1, 1)");
        stmt.Execute();
        t.Commit();
        QFAIL("duplicate accepted");
    } catch (const EODBC& e) {
        QCOMPARE(e.NativeError, -1605);
    }
    QCOMPARE(count(), 1);
}

void ConnectionTest::waitForAnotherProcesssLock_data()
{
    // brief puts a TBriefLockWait of briefMs on the connection. releaseAfterMs goes to the other
    // process's hold, and runs says whether the insert should succeed. The elapsed time must lie
    // in [atLeastMs, underMs).
    QTest::addColumn<bool>("brief");
    QTest::addColumn<int>("briefMs");
    QTest::addColumn<int>("releaseAfterMs");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("underMs");
    const int shortWait = TBriefLockWait::DefaultMs;
    // A default brief wait gives up in under 900 ms, and a no-wait gives up in under 200 ms.
    QTest::newRow("brief wait gives up at once") << true << shortWait << -1 << false << 0 << 900;
    QTest::newRow("no wait gives up at once") << true << int(TBriefLockWait::NoWaitMs) << -1 << false << 0 << 200;
    // Without a brief wait, the connection waits out the one-second login time-out set below, so
    // it takes at least 1000 ms before reporting busy.
    QTest::newRow("the login time-out, then busy") << false << shortWait << -1 << false << 1000 << 4000;
    // The other side lets go after 500 ms, inside the time-out, so the insert runs within 300 to
    // 1000 ms.
    QTest::newRow("released within the time-out") << false << shortWait << 500 << true << 300 << 1000;
}

void ConnectionTest::waitForAnotherProcesssLock()
{
    QFETCH(bool, brief);
    QFETCH(int, briefMs);
    QFETCH(int, releaseAfterMs);
    QFETCH(bool, runs);
    QFETCH(int, atLeastMs);
    QFETCH(int, underMs);
    const QString file = makeDb();
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    hdbc.LoginTimeOut = 1;
    // Connected before the other workstation takes its lock, so the timed Execute measures only
    // the wait for the lock.
    hdbc.Connect();
    TestSupport::OtherWorkstation other;
    QVERIFY(other.holdLock(file, releaseAfterMs));

    THstmt stmt(&hdbc);
    stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr) VALUES (1, 1)");
    std::optional<TBriefLockWait> shortWait;
    if (brief)
        shortWait.emplace(&hdbc, briefMs);
    QElapsedTimer clock;
    clock.start();
    bool busy = false;
    try {
        stmt.Execute();
    } catch (const EODBC& e) {
        busy = e.IsBusy();
        // Any exception here must be a busy report, not some other failure.
        QVERIFY2(busy, qPrintable(e.Message));
    }
    const qint64 waited = clock.elapsed();
    QCOMPARE(busy, !runs);
    QVERIFY2(waited >= atLeastMs && waited < underMs, qPrintable(QString::number(waited)));
    // Released before the check, so the count reads the committed state.
    other.releaseLock();
    shortWait.reset();
    stmt.SetSQL("SELECT count(*) FROM checkup");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    // The insert persists only in the row where it ran.
    QCOMPARE(stmt.ColInteger(1), runs ? 1 : 0);
}

void ConnectionTest::firstColumnReadsAsQtSql_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("vesels skaitlis") << "Pacid = ?" << QVariant(2);
    // 2^40 = 1,099,511,627,776 does not fit in 32 bits, and every stored Pacid is below it.
    QTest::newRow("liels skaitlis") << "Pacid < ?" << QVariant(qlonglong(1) << 40);
    QTest::newRow("daļskaitlis") << "Summa > ?" << QVariant(10.25);
    QTest::newRow("teksts ar garumzīmēm") << "Diag = ?" << QVariant(QStringLiteral("Šķērsgriezums"));
    QTest::newRow("datums") << "Dat >= ?" << QVariant(QDate(2024, 3, 1));
    QTest::newRow("datums un laiks") << "Dat < ?" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    // A bool, compared with the 0 or 1 that the comparison yields.
    QTest::newRow("jā/nē") << "(Checknr > 1) = ?" << QVariant(true);
    QTest::newRow("baiti") << "CAST(Diag AS BLOB) = ?" << QVariant(QByteArray("Ozols"));
    // An empty QVariant, so "Diag IS ?" picks the rows whose Diag is NULL.
    QTest::newRow("tukšs") << "Diag IS ?" << QVariant();
}

void ConnectionTest::firstColumnReadsAsQtSql()
{
    // The first column as Qt SQL reads it, each stored type and NULL, with
    // a value of each kind bound as ExecBound binds it.
    QFETCH(QString, condition);
    QFETCH(QVariant, value);
    const QString file = makeDb();
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    {
        THstmt stmt(&hdbc);
        // Four rows cover integers, accented text, reals, NULLs in Dat, Diag and Summa, and a blob
        // stored in Diag.
        stmt.SetSQL("INSERT INTO checkup (Pacid, Checknr, Dat, Diag, Summa) VALUES"
                    " (1, 1, '2024-02-28 08:30:00', 'Šķērsgriezums', 12.5), (1, 2, '2024-03-01 09:00:00', NULL, 7),"
                    " (2, 1, '2024-03-02 00:00:00', 'Ozols', 10.25), (3, 1, NULL, X'C5A0', NULL)");
        stmt.Execute();
    }
    // Every column kind is read under every condition: the integer key, a real, text or blob, date
    // text, a cast blob and a computed real.
    for (const QString& column : {QStringLiteral("Checkid"), QStringLiteral("Summa"), QStringLiteral("Diag"),
             QStringLiteral("Dat"), QStringLiteral("CAST(Diag AS BLOB)"), QStringLiteral("Summa * 2")}) {
        const QString sql = QStringLiteral("SELECT %1 FROM checkup WHERE %2 ORDER BY Checkid").arg(column, condition);
        QVariantList expected;
        QSqlQuery query(hdbc.Database());
        // Qt SQL's own reading of the same bound query serves as the reference.
        hdbc.ExecBound(query, sql, {value});
        while (query.next())
            expected.append(query.value(0));
        // FirstColumn runs the same SQL with the same value.
        const QVariantList read = hdbc.FirstColumn(sql, {value});
        QCOMPARE(read.size(), expected.size());
        for (int i = 0; i < read.size(); ++i) {
            // The type and nullness are compared first, because QVariant equality alone can match
            // values of different types.
            QCOMPARE(read[i].metaType(), expected[i].metaType());
            QCOMPARE(read[i].isNull(), expected[i].isNull());
            QCOMPARE(read[i], expected[i]);
        }
    }
}

void ConnectionTest::firstColumnFailureCarriesSqlitesCode()
{
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + makeDb()};
    try {
        hdbc.FirstColumn("SELECT Nav FROM checkup", {});
        QFAIL("a missing column read nothing");
    } catch (const EODBC& e) {
        // 1 is SQLite's general error code (SQLITE_ERROR), passed through as it is.
        QCOMPARE(e.NativeError, 1);
        QVERIFY2(e.Message.contains("Nav"), qPrintable(e.Message));
    }
    try {
        // A ? placeholder with an empty value list is refused as misuse, not reported as a
        // database error.
        hdbc.FirstColumn("SELECT Pacid FROM checkup WHERE Pacid = ?", {});
        QFAIL("a statement without its value was not refused");
    } catch (const EDataMisuse& e) {
        QVERIFY(!e.Message.isEmpty());
    }
}

ORDIVALE_TEST(ConnectionTest)
#include "tst_connection.moc"

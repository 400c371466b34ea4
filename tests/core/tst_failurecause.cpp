/*
 * Tests ReloadQuestionText and FileErrorText, which turn database and file failures into the text
 * the doctor sees. Database errors are built with EODBC::FromDriver from a code and a message.
 * Known causes must come out as fixed Latvian phrases inside Frame, and any other message as
 * itself. File errors map the system's text in the same way. Three tests provoke real failures on
 * disk: a lock held by another workstation, a read-only mount and a full small disk. The last two
 * skip when the machine cannot create them.
 */
#include "core/errors/DbErrorText.h"
#include "core/errors/FailureCause.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// %1 receives the cause: either one of the phrases below or the message passed through.
const QString Frame = QStringLiteral("Datubāzes kļūda: \"%1\"\nVai vēlaties pārlādēt datus?");
const QString Busy = QStringLiteral("Datubāze ir aizņemta vai bloķēta: to pašlaik izmanto cita darbstacija");
const QString DiskFull = QStringLiteral("Diskā nav brīvas vietas");
const QString ReadOnly = QStringLiteral("Disks vai direktorija ir tikai lasāma: tajā nevar ierakstīt");
const QString NotFound = QStringLiteral("Datne vai direktorija nav atrasta");
const QString NoPermission = QStringLiteral("Nav tiesību piekļūt datnei vai direktorijai");
const QString CannotOpen = QStringLiteral("Datni nevar atvērt: tās nav vai tai nav piekļuves tiesību");
const QString Damaged = QStringLiteral("Datubāzes datne ir bojāta");

// The error a statement on the connection ends with; empty when it ran.
QString questionAfter(THdbc* hdbc, const QString& sql)
{
    try {
        THstmt stmt(hdbc);
        stmt.SetSQL(sql);
        stmt.Execute();
    } catch (const EODBC& e) {
        return ReloadQuestionText(e);
    }
    return QString();
}

} // namespace

// What the doctor reads of the common causes of a database or file
// failure: our Latvian words in the database-error frame, the system's
// text for anything else.
class FailureCauseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void databaseErrorsInTheFrame_data();
    void databaseErrorsInTheFrame();
    void fileErrors_data();
    void fileErrors();
    void lockedByAnotherWorkstation();
    void databaseOnAReadOnlyMount();
    void databaseOnAFullDisk();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString makeDatabase(const QString& folder);
};

void FailureCauseTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

QString FailureCauseTest::makeDatabase(const QString& folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath("tervix.mdb");
    TestSupport::CreateDatabase(path, {"CREATE TABLE patient (Pacid INTEGER PRIMARY KEY, Last TEXT)"});
    return path;
}

void FailureCauseTest::databaseErrorsInTheFrame_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // after the driver's tags
    QTest::addColumn<QString>("shown");
    // 261 and 1032 expect the same text as their low byte, 5 and 8 (261 = 256 + 5, 1032 = 1024 +
    // 8).
    QTest::newRow("busy") << 5 << "database is locked" << Busy;
    QTest::newRow("busy, extended code") << 261 << "database is locked" << Busy;
    QTest::newRow("table locked") << 6 << "database table is locked" << Busy;
    QTest::newRow("our own busy") << 5 << QString::fromUtf8("Datubāze ir aizņemta.") << Busy;
    QTest::newRow("disk full") << 13 << "database or disk is full" << DiskFull;
    QTest::newRow("read-only") << 8 << "attempt to write a readonly database" << ReadOnly;
    QTest::newRow("read-only, moved") << 1032 << "attempt to write a readonly database" << ReadOnly;
    // With code 0, the message text alone must decide the cause.
    QTest::newRow("read-only file system, no code") << 0 << qt_error_string(EROFS) << ReadOnly;
    QTest::newRow("cannot open") << 14 << "unable to open database file" << CannotOpen;
    // The same code 14 as "cannot open", but the EACCES text in the message turns the answer into
    // NoPermission.
    QTest::newRow("cannot open, no permission")
        << 14 << "unable to open database file: " + qt_error_string(EACCES) << NoPermission;
    QTest::newRow("no permission") << 3 << "access permission denied" << NoPermission;
    QTest::newRow("no such file") << 0 << qt_error_string(ENOENT) << NotFound;
    QTest::newRow("damaged") << 11 << "database disk image is malformed" << Damaged;
    QTest::newRow("not a database") << 26 << "file is not a database" << Damaged;
    QTest::newRow("anything else") << 1 << "no such table: patient"
                                   << "no such table: patient";
    // The code for a damaged file that the program itself refused passes its own message through
    // unchanged.
    QTest::newRow("our refusal of a damaged file")
        << int(EODBC::DamagedFile) << QString::fromUtf8("Datne \"x\" ir bojāta")
        << QString::fromUtf8("Datne \"x\" ir bojāta");
}

void FailureCauseTest::databaseErrorsInTheFrame()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ReloadQuestionText(EODBC::FromDriver(message, code)), Frame.arg(shown));
}

void FailureCauseTest::fileErrors_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full") << qt_error_string(ENOSPC) << DiskFull;
    QTest::newRow("quota") << qt_error_string(EDQUOT) << DiskFull;
    QTest::newRow("read-only") << qt_error_string(EROFS) << ReadOnly;
    QTest::newRow("missing") << qt_error_string(ENOENT) << NotFound;
    QTest::newRow("no permission") << qt_error_string(EACCES) << NoPermission;
    QTest::newRow("busy") << qt_error_string(EBUSY) << Busy;
    // An outside program's words (the archiver prints the C library's).
    QTest::newRow("archiver on a full disk")
        << QString("Error (28): %1\n\nCan't write file. Disk full?").arg(QString::fromLocal8Bit(strerror(ENOSPC)))
        << DiskFull;
    // An unmapped error such as EIO comes back as the system's own text.
    QTest::newRow("anything else") << qt_error_string(EIO) << qt_error_string(EIO);
}

void FailureCauseTest::fileErrors()
{
    QFETCH(QString, system);
    QTEST(FileErrorText(system), "shown");
}

// Another workstation holds the database's lock longer than a statement
// waits.
void FailureCauseTest::lockedByAnotherWorkstation()
{
    // Each test gets its own subfolder inside the fresh temporary folder from init.
    const QString path = makeDatabase(m_dir->filePath("anna"));
    TestSupport::OtherWorkstation other;
    QVERIFY(other.holdLock(path));
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + path};
    QString question;
    {
        // Shortens this connection's lock wait to 200 ms only within this scope. The insert
        // therefore fails quickly, and the wait is restored before the lock is released.
        const TBriefLockWait brief(&hdbc, 200);
        question = questionAfter(&hdbc, "INSERT INTO patient (Last) VALUES ('Bērziņa')");
    }
    other.releaseLock();
    QCOMPARE(question, Frame.arg(Busy));
}

void FailureCauseTest::databaseOnAReadOnlyMount()
{
    const QString folder = m_dir->filePath("ro");
    const QString path = makeDatabase(folder);
    // Made read-only after the database exists, so the file is there but cannot be written.
    const ReadOnlyFolder readOnly(folder);
    if (!readOnly.Made())
        QSKIP(qPrintable("no read-only folder can be made here: " + readOnly.Failure()));
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + path};
    QCOMPARE(questionAfter(&hdbc, "INSERT INTO patient (Last) VALUES ('Bērziņa')"), Frame.arg(ReadOnly));
    hdbc.Disconnect();
}

void FailureCauseTest::databaseOnAFullDisk()
{
    const QString folder = m_dir->filePath("disk");
    // A 512 KiB disk. Fill takes up the rest of the space, and the insert of 200000 random bytes
    // as hex (400000 characters) cannot fit.
    const SmallDisk disk(folder, 512 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    const QString path = makeDatabase(folder);
    QVERIFY(disk.Fill());
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + path};
    QCOMPARE(questionAfter(&hdbc, "INSERT INTO patient (Last) SELECT hex(randomblob(200000))"), Frame.arg(DiskFull));
    hdbc.Disconnect();
}

ORDIVALE_TEST(FailureCauseTest)
#include "tst_failurecause.moc"

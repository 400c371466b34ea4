/*
 * Tests the database backup: when an automatic copy is due, where the copy goes, and how the
 * options form asks, reports and stays silent in manual and automatic runs. It also checks that a
 * target which is the open database is refused, that the copy gets group permissions, and that
 * temporary files vanish after interrupted or failed copies. Every test starts in a new temporary
 * program folder for user "anna", whose database holds the value "current". The helpers write and
 * read a one-row table t, so a test can tell which copy sits at a path. Message boxes are captured
 * by ScriptedMessages, with answers scripted in advance.
 */
#include "core/common/globals.h"
#include "core/data/Backup.h"
#include "core/options/UserSettings.h"
#include "core/options/options.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/widgets/NamedChild.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

namespace {

// Leaves table t with exactly one row holding value, creating the table when missing. The inner
// block ends the connection before removeDatabase.
void makeDatabase(const QString& path, const QString& value)
{
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", "backup-fixture");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE IF NOT EXISTS t (v TEXT)"));
        QVERIFY(q.exec("DELETE FROM t"));
        q.prepare("INSERT INTO t (v) VALUES (?)");
        q.addBindValue(value);
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase("backup-fixture");
}

// Opens the file read-only so the check cannot change it. Returns an empty string when the file
// will not open or t has no row, as for a missing copy.
QString valueIn(const QString& path)
{
    QString value;
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", "backup-check");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q("SELECT v FROM t", db);
            if (q.next())
                value = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("backup-check");
    return value;
}

// A database of about half a megabyte.
void makeLargeDatabase(const QString& path)
{
    // 512 * 1024 = 524288 characters, well past CutShortAt, so any copy of this file crosses the
    // size limit.
    makeDatabase(path, QString(512 * 1024, QLatin1Char('x')));
}

// Files the size limit allows a backup to write before it is cut short.
constexpr rlim_t CutShortAt = 64 * 1024;

// A backup in a process of its own that is killed half-way: the system
// ends it when the copy outgrows its file size limit.
int backupCutShort(const QStringList& arguments)
{
    // Soft and hard limits are both 64 KiB, so the process cannot raise them again. Writing past
    // them raises SIGXFSZ, which ends the process by default; the zero core limit keeps that end
    // from leaving a core file.
    const rlimit limit{CutShortAt, CutShortAt};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &limit);
    QString error;
    // value(0) is the source and value(1) the target; a missing argument becomes an empty string.
    CopyDatabase(arguments.value(0), arguments.value(1), &error);
    // Reached only if the copy stayed under the limit.
    return 0;
}

QStringList backupFolderEntries(const QString& folder)
{
    // Hidden is included so dot-named temporary and journal files are listed too, sorted by name.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The backup from the options form as the options command opens it: the
// user's settings shown in its controls.
void backUpShown(TfmOptions& form, bool automatic)
{
    // The controls are filled first because MakeBackup uses the folder the form shows, not the
    // stored setting.
    form.ShowUserSettings();
    form.MakeBackup(automatic);
}

// Moves the modification time back by days from now; QFile needs the file open to set it.
void setAge(const QString& path, int days)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
}

} // namespace

// Registers the worker under the name that startWorker is given in
// interruptedBackupLeavesNoLitter.
ORDIVALE_TEST_WORKER("backupCutShort", backupCutShort)

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void autoBackupDue_data();
    void autoBackupDue();
    void targetWithOrWithoutSeparator();
    void manualBackupAsksAndReports();
    void manualBackupNoKeepsOldCopy();
    void missingFolderReportedInBothModes();
    void automaticBackupIsSilent();
    void failedCopyKeepsLastGoodCopy();
    void targetThatIsTheDatabaseIsRefused_data();
    void targetThatIsTheDatabaseIsRefused();
    void copyIsReadableByTheGroup();
    void interruptedBackupLeavesNoLitter();
    void failedBackupLeavesNoLitter();
    void backupGoesIntoTheFolderShown_data();
    void backupGoesIntoTheFolderShown();
    void missingFolderShownIsNamed();

private:
    // Replaced in init for every test, and every data row; the old QTemporaryDir removes its
    // folder as it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_backupDir;
    // Stores the backup folder, automatic backup on and the given type. backUpShown later shows
    // these settings in the form.
    void prepareForm(TfmOptions& form, int type = 0);
};

// Qt Test runs this before each test function and each data row, so every case starts with reset
// settings, a fresh folder and a database holding "current".
void BackupTest::init()
{
    TestSupport::resetUserSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_dir->path());
    CurrentUser = "anna";
    CurrentProfileFolder = m_dir->filePath("anna");
    QDir().mkpath(CurrentProfileFolder);
    makeDatabase(QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile), "current");
    m_backupDir = m_dir->filePath("backup");
    QDir().mkpath(m_backupDir);
}

void BackupTest::prepareForm(TfmOptions&, int type)
{
    TestSupport::setUserSetting("", "BackupDir", m_backupDir);
    TestSupport::setUserSetting("", "IsAutoBackup", true);
    TestSupport::setUserSetting("", "AutoBackupType", type);
}

// Type 0 becomes due at 30 days, 1 at 7 and 2 at 1. Each pair sits on both sides of its threshold.
// An age of -1 means no copy exists yet.
void BackupTest::autoBackupDue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("due");
    QTest::newRow("monthly 29") << 0 << 29 << false;
    QTest::newRow("monthly 30") << 0 << 30 << true;
    QTest::newRow("weekly 6") << 1 << 6 << false;
    QTest::newRow("weekly 7") << 1 << 7 << true;
    QTest::newRow("daily 0") << 2 << 0 << false;
    QTest::newRow("daily 1") << 2 << 1 << true;
    QTest::newRow("no copy yet") << 0 << -1 << true;
}

void BackupTest::autoBackupDue()
{
    QFETCH(int, type);
    QFETCH(int, age);
    const QString target = BackupTargetPath(m_backupDir);
    // For a non-negative age, an "old" copy is made and dated that many days back.
    if (age >= 0) {
        makeDatabase(target, "old");
        setAge(target, age);
    }
    QTEST(AutoBackupDue(target, type, QDate::currentDate()), "due");

    // The automatic run copies exactly when due.
    TestSupport::ScriptedMessages messages;
    // The form's automatic run must agree with AutoBackupDue. When due, the copy is replaced by
    // "current"; otherwise "old" stays. A missing copy counts as due, so valueIn then finds
    // "current".
    TfmOptions form(nullptr);
    prepareForm(form, type);
    backUpShown(form, true);
    QFETCH(bool, due);
    QCOMPARE(valueIn(target), due ? QStringLiteral("current") : QStringLiteral("old"));
    QVERIFY(messages.shown().isEmpty());
}

void BackupTest::targetWithOrWithoutSeparator()
{
    // A trailing separator makes no difference to the target.
    QCOMPARE(BackupTargetPath(m_backupDir), BackupTargetPath(m_backupDir + "/"));
    // Blanks around the folder are trimmed, and the copy is always named tervix.mdb inside it.
    QCOMPARE(BackupTargetPath(" " + m_backupDir + " "), QDir(m_backupDir).filePath("tervix.mdb"));
}

void BackupTest::manualBackupAsksAndReports()
{
    // The single Yes answers the question. The success message follows it without needing an
    // answer.
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmOptions form(nullptr);
    prepareForm(form);
    backUpShown(form, false);
    QCOMPARE(messages.texts(),
        QStringList({QStringLiteral("Vai vēlaties izveidot rezerves kopiju direktorijā \"%1\"?").arg(m_backupDir),
            QStringLiteral("Rezerves kopija ir izveidota.")}));
    QCOMPARE(valueIn(BackupTargetPath(m_backupDir)), QStringLiteral("current"));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_backupDir).entryList(QDir::Files), QStringList({"tervix.mdb"}));
}

void BackupTest::manualBackupNoKeepsOldCopy()
{
    // An existing "old" copy is made first, so that answering No can be seen to leave it
    // untouched.
    makeDatabase(BackupTargetPath(m_backupDir), "old");
    TestSupport::ScriptedMessages messages({QMessageBox::No});
    TfmOptions form(nullptr);
    prepareForm(form);
    backUpShown(form, false);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(valueIn(BackupTargetPath(m_backupDir)), QStringLiteral("old"));
}

void BackupTest::missingFolderReportedInBothModes()
{
    // A missing folder is reported as an error even in the automatic mode, which otherwise shows
    // nothing. No answers are scripted because the error comes before any question.
    for (bool automatic : {false, true}) {
        TestSupport::ScriptedMessages messages;
        TfmOptions form(nullptr);
        TestSupport::setUserSetting("", "BackupDir", m_dir->filePath("nowhere"));
        backUpShown(form, automatic);
        QCOMPARE(messages.texts(),
            QStringList(
                {QStringLiteral("Rezerves kopijas direktorija \"%1\" neeksistē!").arg(m_dir->filePath("nowhere"))}));
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
}

void BackupTest::automaticBackupIsSilent()
{
    // No answers are scripted: an automatic run asks nothing. Type 0 with no copy yet is due, so
    // the copy is made.
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    prepareForm(form);
    backUpShown(form, true);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(valueIn(BackupTargetPath(m_backupDir)), QStringLiteral("current"));
}

void BackupTest::failedCopyKeepsLastGoodCopy()
{
    const QString target = BackupTargetPath(m_backupDir);
    makeDatabase(target, "last good");
    // A source that is no database cannot be copied.
    QFile source(QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile));
    // Overwrites the source with 4096 bytes of 'x', which SQLite cannot read as a database.
    QVERIFY(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write(QByteArray(4096, 'x'));
    source.close();

    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmOptions form(nullptr);
    prepareForm(form);
    backUpShown(form, false);
    // Exactly two boxes: the question and then an error. The last good copy and no temporary file
    // remain.
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.shown().last().icon, AppMessageBox::Icon::Error);
    QVERIFY(!messages.texts().contains(QStringLiteral("Rezerves kopija ir izveidota.")));
    QCOMPARE(valueIn(target), QStringLiteral("last good"));
    QCOMPARE(QDir(m_backupDir).entryList(QDir::Files), QStringList({"tervix.mdb"}));
}

void BackupTest::targetThatIsTheDatabaseIsRefused_data()
{
    // Each row names the profile folder by a different path: directly, with "..", or through the
    // symbolic link made in the test. The refusal must hold for every spelling.
    QTest::addColumn<QString>("folder"); // below the temporary folder
    QTest::addColumn<bool>("automatic");
    QTest::newRow("profile folder, manual") << "anna" << false;
    QTest::newRow("profile folder, automatic") << "anna" << true;
    QTest::newRow("by a detour") << "backup/../anna/" << false;
    QTest::newRow("by a link") << "link" << false;
}

void BackupTest::targetThatIsTheDatabaseIsRefused()
{
    QFETCH(QString, folder);
    QFETCH(bool, automatic);
    // init gives each data row a fresh folder, so the link never exists yet.
    QVERIFY(QFile::link(CurrentProfileFolder, m_dir->filePath("link")));
    const QString database = QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile);
    // A live statement on the database stands in for the program having it open while the backup
    // runs.
    THdbc live;
    live.Attributes = {"DBQ=" + database};
    THstmt stmt(&live);
    stmt.SetSQL("SELECT count(*) FROM t");
    stmt.Execute();       // the program has its database open
    setAge(database, 40); // so that an automatic copy is due

    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmOptions form(nullptr);
    prepareForm(form);
    TestSupport::setUserSetting("", "BackupDir", m_dir->filePath(folder));
    backUpShown(form, automatic);
    // The message quotes the folder as set, trimmed, with any trailing separator kept.
    QCOMPARE(messages.texts(),
        QStringList{QString("Rezerves kopijas direktorija \"%1\" ir pašas datubāzes direktorija: kopija aizstātu "
                            "atvērto datubāzi. Izvēlieties citu direktoriju.")
                        .arg(m_dir->filePath(folder).trimmed())});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);

    // The open database still takes writes.
    stmt.SetSQL("INSERT INTO t (v) VALUES ('after')");
    stmt.Execute();
    stmt.SetSQL("SELECT count(*) FROM t");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 2);
    // No temporary file was left beside the database.
    QCOMPARE(QDir(CurrentProfileFolder).entryList(QDir::Files), QStringList({"tervix.mdb"}));
    QString error;
    // CopyDatabase itself refuses this target, not just the form.
    QVERIFY(!CopyDatabase(database, BackupTargetPath(m_dir->filePath(folder)), &error));
}

void BackupTest::copyIsReadableByTheGroup()
{
    // Umask 022 strips group write from new files. The checks then show that the backup sets group
    // read and write itself, while others still get no read.
    TestSupport::ScopedUmask usual(022);
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmOptions form(nullptr);
    prepareForm(form);
    backUpShown(form, false);
    const auto permissions = QFile::permissions(BackupTargetPath(m_backupDir));
    QVERIFY(permissions.testFlag(QFileDevice::ReadGroup));
    QVERIFY(permissions.testFlag(QFileDevice::WriteGroup));
    QVERIFY(!permissions.testFlag(QFileDevice::ReadOther));
}

// A backup killed half-way leaves its temporary copy (and its journal);
// the next backup removes them and leaves only the copy.
void BackupTest::interruptedBackupLeavesNoLitter()
{
    // The large database makes the child cross its 64 KiB limit partway through the copy.
    // CrashExit confirms that the signal ended it.
    const QString database = QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile);
    makeLargeDatabase(database);
    QProcess cut;
    TestSupport::startWorker(cut, "backupCutShort", {database, BackupTargetPath(m_backupDir)});
    QVERIFY(cut.waitForFinished(60000));
    QCOMPARE(cut.exitStatus(), QProcess::CrashExit);
    const QStringList litter = backupFolderEntries(m_backupDir);
    // Entries sorted by name must begin with a leftover named after the copy plus a suffix;
    // QVERIFY2 prints the list on failure.
    QVERIFY2(!litter.isEmpty() && litter.first().startsWith("tervix.mdb."), qPrintable(litter.join(", ")));

    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmOptions form(nullptr);
    prepareForm(form);
    // The next manual backup must succeed, clear all leftovers and write the full 524288-character
    // value.
    backUpShown(form, false);
    QCOMPARE(messages.texts().last(), QStringLiteral("Rezerves kopija ir izveidota."));
    QCOMPARE(backupFolderEntries(m_backupDir), QStringList({"tervix.mdb"}));
    QCOMPARE(valueIn(BackupTargetPath(m_backupDir)).size(), 512 * 1024);
}

// A backup that fails while it writes (the disk is full) removes its
// temporary copy and journal at once; the last good copy stays.
void BackupTest::failedBackupLeavesNoLitter()
{
    const QString target = BackupTargetPath(m_backupDir);
    makeDatabase(target, "last good");
    makeLargeDatabase(QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile));
    // Only the soft limit is lowered; the hard limit is kept so the old limit can be restored
    // afterwards.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit{CutShortAt, before.rlim_max};
    // Writes past the limit fail instead of ending the test program.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    QString error;
    const bool copied = CopyDatabase(QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile), target, &error);
    // Limits and signal are restored before the checks, so a failing QVERIFY cannot leave them set
    // for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!copied);
    QVERIFY(!error.isEmpty());
    QCOMPARE(backupFolderEntries(m_backupDir), QStringList({"tervix.mdb"}));
    QCOMPARE(valueIn(target), QStringLiteral("last good"));
}

void BackupTest::backupGoesIntoTheFolderShown_data()
{
    // "typed" types into the edit; "chosen" picks the folder in the file dialog. The typed column
    // is a pattern in which %1 becomes the folder's path.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed"); // as typed, around the folder's path
    QTest::newRow("typed") << "typed"
                           << "%1";
    QTest::newRow("typed with blanks") << "typed"
                                       << "  %1 ";
    QTest::newRow("typed with a final separator") << "typed"
                                                  << "%1/";
    QTest::newRow("chosen with ...") << "chosen"
                                     << "%1";
}

// "Veidot kopiju" copies into the folder the form shows, typed or chosen
// since the last "Labi", and names it in its question.
void BackupTest::backupGoesIntoTheFolderShown()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    // The shown folder differs from the stored m_backupDir, so the test can tell which folder the
    // copy used.
    const QString shownFolder = m_dir->filePath("elsewhere");
    QVERIFY(QDir().mkpath(shownFolder));
    TestSupport::setUserSetting("", "BackupDir", m_backupDir);

    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmOptions form(nullptr);
    form.ShowUserSettings();
    // The form is shown and exposed so that focus and key clicks reach the edit.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    NamedChild<QTabWidget>(&form, "pcOptions")->setCurrentWidget(NamedChild<QWidget>(&form, "tsBackUps"));
    auto* edit = NamedChild<QLineEdit>(&form, "edBackup");
    QCOMPARE(edit->text(), m_backupDir);
    if (how == "typed") {
        // Ctrl+A and Delete empty the edit before the new text is typed.
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        TestSupport::typeText(edit, typed.arg(shownFolder));
    } else {
        // The click on Button2 blocks in the dialog's modal loop. A zero-delay timer runs inside
        // that loop to pick the folder; a failing QVERIFY there leaves only the lambda.
        QTimer::singleShot(0, [shownFolder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            TestSupport::chooseInFileDialog(dialog, shownFolder);
        });
        QTest::mouseClick(NamedChild<QPushButton>(&form, "Button2"), Qt::LeftButton);
    }
    // Button3 starts the backup from the folder now in the edit.
    QTest::mouseClick(NamedChild<QPushButton>(&form, "Button3"), Qt::LeftButton);

    // For example, "  <folder> " is asked as "<folder>", while "<folder>/" keeps its separator.
    const QString asked = typed.arg(shownFolder).trimmed();
    QCOMPARE(messages.texts(),
        QStringList({QStringLiteral("Vai vēlaties izveidot rezerves kopiju direktorijā \"%1\"?").arg(asked),
            QStringLiteral("Rezerves kopija ir izveidota.")}));
    // The copy lands in the shown folder only; the stored folder gets none.
    QCOMPARE(valueIn(BackupTargetPath(shownFolder)), QStringLiteral("current"));
    QVERIFY(!QFile::exists(BackupTargetPath(m_backupDir)));
    // Nothing is saved by it: the setting is still the one of the last "Labi".
    QCOMPARE(UserSettings().BackupDir(), m_backupDir);
}

void BackupTest::missingFolderShownIsNamed()
{
    TestSupport::setUserSetting("", "BackupDir", m_backupDir);
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    form.ShowUserSettings();
    form.show();
    auto* edit = NamedChild<QLineEdit>(&form, "edBackup");
    // Ctrl+A selects the text, so the typed path replaces it.
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeText(edit, m_dir->filePath("nowhere"));
    // The error quotes the typed folder, and no copy reaches the stored one.
    QTest::mouseClick(NamedChild<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(messages.texts(),
        QStringList(
            {QStringLiteral("Rezerves kopijas direktorija \"%1\" neeksistē!").arg(m_dir->filePath("nowhere"))}));
    QVERIFY(!QFile::exists(BackupTargetPath(m_backupDir)));
}

// Registers the test class with the test runner.
ORDIVALE_TEST(BackupTest)
#include "tst_backup.moc"

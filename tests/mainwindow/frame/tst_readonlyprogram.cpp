/*
 * Starts the program from a folder made read-only, with a settings file beside it naming the last
 * user, that user's data and a coupon export counter. The user's profile is either inside the
 * program folder or elsewhere and named in the settings. init enables QStandardPaths test mode and
 * clears the current user, profile folder and user settings. The test copies the databases, adds
 * the user, writes the settings and only then makes the folder read-only. It then logs in and
 * checks that a changed counter lands in the user's own settings file while the file beside the
 * program keeps its value.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/options/UserSettings.h"
#include "core/users/PasswordCheck.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THdbc.h"
#include "sickfund/CouponExport.h"
#include "support/StartedProgram.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The program installed in a folder nobody may write (a read-only mount),
// with the practice's settings file beside it.
class ReadOnlyProgramTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lastUserLogsInWithTheSettingsBesideTheProgram_data();
    void lastUserLogsInWithTheSettingsBesideTheProgram();

private:
    // The name follows the program file's base name, e.g. a program file named prog gives
    // prog.ini.
    QString settingsName() const { return QFileInfo(ProgramFilePath()).completeBaseName() + ".ini"; }
    QString ownSettingsFile() const
    {
        // The user's own copy lives in the writable config location, which test mode redirects.
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(settingsName());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void ReadOnlyProgramTest::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_dir = std::make_unique<QTemporaryDir>();
    SetApplicationTitle(ApplicationBaseTitle);
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    TestSupport::resetUserSettings();
}

void ReadOnlyProgramTest::cleanup()
{
    // Removed while test mode is still on, so the paths point at the test locations.
    QFile::remove(ownSettingsFile());
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    m_dir.reset();
    TestSupport::resetUserSettings();
    QStandardPaths::setTestModeEnabled(false);
}

void ReadOnlyProgramTest::lastUserLogsInWithTheSettingsBesideTheProgram_data()
{
    QTest::addColumn<bool>("profileBesideProgram");
    QTest::newRow("profile beside the program") << true;
    QTest::newRow("profile in a folder of its own") << false;
}

// The login of the last user comes up (not the new-user wizard), with the
// doctor's data and the coupon export counter of the file beside the
// program; what the program writes goes to the user's own settings file.
void ReadOnlyProgramTest::lastUserLogsInWithTheSettingsBesideTheProgram()
{
    QFETCH(bool, profileBesideProgram);
    const QString program = m_dir->filePath("program");
    QVERIFY(QDir().mkpath(program));
    SetProgramFolder(program);
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("tervix.mdb"), QDir(program).filePath("tervix.mdb")));
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("dati.mdb"), QDir(program).filePath("dati.mdb")));
    // Inside the program folder, so read-only too, or outside it with ProfileFolder written into
    // the settings.
    const QString profile = profileBesideProgram ? QDir(program).filePath("anna") : m_dir->filePath("data/anna");
    QVERIFY(QDir().mkpath(profile));
    const QString database = QDir(profile).filePath(DefaultDatabaseFile);
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("tervix.mdb"), database));
    // QFile::copy keeps the source's permissions, so write permission is granted on the copy.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    {
        THdbc hdbc;
        hdbc.Attributes = {"DBQ=" + database};
        // The connection closes at the end of this block, before the folder becomes read-only.
        AddUserWhenMissing(&hdbc, "anna", "Parole1");
    }
    const QString beside = QDir(program).filePath(settingsName());
    {
        QFile f(beside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\nLastUser=anna\n[Users\\anna]\nSKTalonaAtskaiteNr=41\n");
        if (!profileBesideProgram)
            f.write("ProfileFolder=" + QFile::encodeName(profile) + "\n");
        f.write("[Users\\anna\\Info]\nFirst=Ilze\nLast=Kalnina\n");
    }
    QFile::remove(ownSettingsFile());

    // Made read-only only now, after every file the test needs is written.
    const ReadOnlyFolder readOnly(program);
    if (!readOnly.Made())
        QSKIP(qPrintable("no read-only program folder can be made here: " + readOnly.Failure()));
    {
        StartedProgram started;
        TfmMain& window = *started.Window;
        TestSupport::ScriptedMessages messages;
        // The last user's login comes up with no new-user wizard.
        QCOMPARE(started.LogIn("Parole1"), QString("anna"));
        QCOMPARE(started.Wizards, 0);
        QVERIFY(window.LoggedIn());
        QCOMPARE(CurrentProfileFolder, profile);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(UserSettings().DocFirst(), QString("Ilze"));
        QCOMPARE(CouponExportCount(), 41);
        SetCouponExportCount(42);
        window.close();
    }
    // The next start goes on from the user's own file.
    TestRegistryWritable();
    QCOMPARE(MyRegistry::ChosenSettingsFile(), ownSettingsFile());
    CurrentUser = "anna";
    QCOMPARE(CouponExportCount(), 42);
    QFile f(beside);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file beside the program still holds 41, since the write of 42 went to the user's own
    // file.
    QVERIFY(f.readAll().contains("SKTalonaAtskaiteNr=41\n"));
}

ORDIVALE_TEST(ReadOnlyProgramTest)
#include "tst_readonlyprogram.moc"

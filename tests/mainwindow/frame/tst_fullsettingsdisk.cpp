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
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::ScriptedMessages;

// The program's folder on a real small disk that fills up while the doctor
// works; the practice database lies on another disk. The settings file
// beside the program holds every user's settings.
class FullSettingsDiskTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closeOnAFullDiskKeepsTheSettingsForTheNextStart();

private:
    // One start of the program as the doctor makes it: the real login
    // dialog, with the user it offers, and the password typed. The window
    // is left logged in; the offered user is returned.
    void makeProgram(const QString& program);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_profile;
};

void FullSettingsDiskTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    SetApplicationTitle(ApplicationBaseTitle);
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    TestSupport::resetUserSettings();
}

void FullSettingsDiskTest::cleanup()
{
    m_dir.reset();
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    TestSupport::resetUserSettings();
}

void FullSettingsDiskTest::makeProgram(const QString& program)
{
    const QDir shipped(TestSupport::programDir());
    SetProgramFolder(program);
    QVERIFY(QFile::copy(shipped.filePath("dati.mdb"), QDir(program).filePath("dati.mdb")));
    m_profile = m_dir->filePath("data/anna");
    QVERIFY(QDir().mkpath(m_profile));
    const QString database = QDir(m_profile).filePath(DefaultDatabaseFile);
    QVERIFY(QFile::copy(shipped.filePath("tervix.mdb"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    {
        THdbc hdbc;
        hdbc.Attributes = {"DBQ=" + database};
        AddUserWhenMissing(&hdbc, "anna", "Parole1");
    }
    QFile ini(MyRegistry::SettingsFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nLastUser=anna\r\n\r\n[Users\\anna]\r\nSKTalonaAtskaiteNr=41\r\nProfileFolder="
        + QFile::encodeName(m_profile) + "\r\n\r\n[Users\\anna\\Info]\r\nFirst=Ilze\r\nLast=Kalnina\r\n\r\n");
}

// The layout the window writes as it closes cannot be stored: the doctor
// reads why, the window closes, and the settings file is byte for byte the
// one the next start logs the last user in from.
void FullSettingsDiskTest::closeOnAFullDiskKeepsTheSettingsForTheNextStart()
{
    const QString program = m_dir->filePath("program");
    const SmallDisk disk(program, 4 * 1024 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    makeProgram(program);
    if (QTest::currentTestFailed())
        return;
    const QString ini = MyRegistry::SettingsFilePath();
    const QString filler = QDir(program).filePath("filler");

    for (int start = 1; start <= 2; ++start) {
        StartedProgram started;
        TfmMain& window = *started.Window;
        {
            // On the second start the disk is still full: logging in
            // stores nothing new and says nothing.
            ScriptedMessages messages;
            QCOMPARE(started.LogIn("Parole1"), QString("anna"));
            QCOMPARE(messages.texts(), QStringList());
        }
        QCOMPARE(started.Wizards, 0);
        QVERIFY(window.LoggedIn());
        QCOMPARE(CurrentProfileFolder, m_profile);
        QCOMPARE(UserSettings().DocFirst(), QString("Ilze"));
        QCOMPARE(CouponExportCount(), 41);

        if (start == 1)
            QVERIFY(disk.Fill());
        else
            QVERIFY(QFile::remove(filler));
        const QByteArray before = TestSupport::fileBytes(ini);
        const QStringList onDisk = TestSupport::folderEntries(program);
        {
            ScriptedMessages messages;
            QVERIFY(window.close());
            if (start == 1) {
                QCOMPARE(messages.texts().size(), 1);
                const QString text = messages.texts().first();
                QVERIFY2(text.startsWith("Iestatījumu \"") && text.endsWith(": Diskā nav brīvas vietas")
                        && text.contains(QDir::toNativeSeparators(ini)),
                    qPrintable(text));
            } else {
                QCOMPARE(messages.texts(), QStringList());
            }
        }
        QVERIFY(!window.isVisible());
        if (start == 1) {
            QCOMPARE(TestSupport::fileBytes(ini), before);
            QCOMPARE(TestSupport::folderEntries(program), onDisk);
        } else {
            // With room again the close stores the layout.
            QVERIFY(TestSupport::fileBytes(ini).contains("[Users\\anna\\Screen\\fmMain]"));
            QVERIFY(TestSupport::fileBytes(ini).contains("SKTalonaAtskaiteNr=41"));
        }
    }
}

ORDIVALE_TEST(FullSettingsDiskTest)
#include "tst_fullsettingsdisk.moc"

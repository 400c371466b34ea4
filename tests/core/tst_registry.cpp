/*
 * Tests MyRegistry, the settings store that keeps backslash-named sections in an INI file with
 * CRLF lines. The tests cover how the file is written and read back, the defaults returned for
 * missing or malformed values, deleting sections, and two objects seeing each other's writes. They
 * also cover where the file goes: beside the program, or in the configuration folder when the
 * program's folder cannot be written. TestRegistryWritable fixes that choice for the run, and a
 * failed write throws ESettingsWrite. Each test gets its own TempProgramFolder from init. Tests
 * that change the program folder or the QStandardPaths test mode set them back before they end.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "support/TempProgramFolder.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class RegistryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sectionPathsStayLiteral();
    void missingValuesReadDefaults();
    void storedIntegerForms_data();
    void storedIntegerForms();
    void storedBoolForms_data();
    void storedBoolForms();
    void writtenValuesReadBack();
    void deletingOneColleagueKeepsTheOthers();
    void deletingAMissingSectionIsQuiet();
    void twoObjectsOpenAtOnce();
    void fileLiesBesideTheProgram();
    void fileMovesToConfigFolderWhenProgramFolderIsReadOnly();
    void probeChoosesTheIniFile();
    void failedWriteIsReportedAndNotKept();
    void settingsFileIsChosenOnce();
    void readOnlyProgramFolderStartsFromItsSettings();

private:
    // The default settings file; sectionPathsStayLiteral shows that it lies in m_dir's folder.
    QString iniPath() const { return MyRegistry::SettingsFilePath(); }
    void writeRaw(const QByteArray& text);

    std::unique_ptr<TempProgramFolder> m_dir;
};

void RegistryTest::init()
{
    m_dir = std::make_unique<TempProgramFolder>();
}

void RegistryTest::cleanup()
{
    m_dir.reset();
}

// Writes the exact bytes, truncating the file, so tests can seed values that MyRegistry would
// never write itself.
void RegistryTest::writeRaw(const QByteArray& text)
{
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

void RegistryTest::sectionPathsStayLiteral()
{
    MyRegistry reg;
    // The backslashes stay part of the section name: the header is written exactly as given, not
    // split into nested groups.
    reg.OpenSection("Users\\anna\\Calendar");
    reg.WriteInteger("Start", 8);
    reg.OpenSection("Users\\anna");
    reg.WriteString("ProfileFolder", "/home/anna/dati");

    QCOMPARE(QFileInfo(iniPath()).path(), m_dir->path());
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("[Users\\anna\\Calendar]\r\nStart=8\r\n"));
    QVERIFY(text.contains("[Users\\anna]\r\nProfileFolder=/home/anna/dati\r\n"));

    // The two sections are unrelated: the user's section does not hold the
    // calendar's values.
    MyRegistry again;
    // A parent path holds none of its child's values, and SectionExists matches the full path
    // only.
    again.OpenSection("Users\\anna");
    QCOMPARE(again.ReadInteger("Start", -1), -1);
    QVERIFY(again.SectionExists("Users\\anna\\Calendar"));
    QVERIFY(!again.SectionExists("Users\\anna\\Mail"));
}

void RegistryTest::missingValuesReadDefaults()
{
    MyRegistry reg;
    reg.OpenSection("Users\\anna");
    reg.WriteString("DateFormat", "dd.mm.yyyy");

    // With nothing stored, ReadBool returns whichever default it is given, true or false alike.
    QCOMPARE(reg.ReadString("ImageDir", "c:\\"), QString("c:\\"));
    QCOMPARE(reg.ReadInteger("FontSize", 10), 10);
    QCOMPARE(reg.ReadBool("RenamePhotoOnAdd", true), true);
    QCOMPARE(reg.ReadBool("RenamePhotoOnAdd", false), false);

    // A key that exists in another section still reads the default here.
    reg.OpenSection("Users\\nobody");
    QCOMPARE(reg.ReadString("DateFormat", "x"), QString("x"));
    QCOMPARE(reg.ReadInteger("DateFormat", 3), 3);
}

void RegistryTest::storedIntegerForms_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-7") << -7;
    // Text, an empty value, and a number beyond a 32-bit int all give back the default, 99.
    QTest::newRow("text") << QByteArray("abc") << 99;
    QTest::newRow("empty") << QByteArray("") << 99;
    QTest::newRow("too large") << QByteArray("99999999999") << 99;
}

void RegistryTest::storedIntegerForms()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    writeRaw("[Users\\anna\\Print]\r\nFontSize=" + stored + "\r\n");
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Print");
    QCOMPARE(reg.ReadInteger("FontSize", 99), expected);
}

void RegistryTest::storedBoolForms_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    // Any stored integer reads as false only when it is 0. Text, even "true", and an empty value
    // give the default.
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("2") << QByteArray("2") << false << true;
    QTest::newRow("-1") << QByteArray("-1") << false << true;
    QTest::newRow("text, default true") << QByteArray("yes") << true << true;
    QTest::newRow("text, default false") << QByteArray("true") << false << false;
    QTest::newRow("empty") << QByteArray("") << true << true;
}

void RegistryTest::storedBoolForms()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    writeRaw("[Users\\anna]\r\nRenamePhotoOnAdd=" + stored + "\r\n");
    MyRegistry reg;
    reg.OpenSection("Users\\anna");
    QCOMPARE(reg.ReadBool("RenamePhotoOnAdd", defaultValue), expected);
}

void RegistryTest::writtenValuesReadBack()
{
    {
        // The object goes out of scope before the file is read, so the check below sees only what
        // reached the disk.
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        reg.WriteBool("RenamePhotoOnAdd", true);
        reg.WriteBool("IncludeOldPhotoNameOnAdd", false);
        reg.WriteInteger("Counter", -12);
        reg.WriteString("Last", QString::fromUtf8("Bērziņa"));
    }
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Bools are stored as 1 and 0.
    QVERIFY(text.contains("RenamePhotoOnAdd=1\r\n"));
    QVERIFY(text.contains("IncludeOldPhotoNameOnAdd=0\r\n"));

    MyRegistry reg;
    // The section is found even though its case differs from how it was written.
    reg.OpenSection("users\\ANNA");
    QCOMPARE(reg.ReadBool("RenamePhotoOnAdd", false), true);
    QCOMPARE(reg.ReadBool("IncludeOldPhotoNameOnAdd", true), false);
    QCOMPARE(reg.ReadInteger("Counter", 0), -12);
    // Non-ASCII text survives the round trip.
    QCOMPARE(reg.ReadString("Last", QString()), QString::fromUtf8("Bērziņa"));
}

void RegistryTest::deletingOneColleagueKeepsTheOthers()
{
    MyRegistry reg;
    const QString base = "Users\\anna\\Calendar";
    reg.OpenSection(base);
    reg.WriteInteger("Start", 8);
    for (int n = 1; n <= 3; ++n) {
        reg.OpenSection(base + "\\" + QString::number(n));
        reg.WriteString("User", "colleague" + QString::number(n));
    }

    // Only the \2 section goes; the parent and the other numbered sections keep their values.
    reg.DeleteSection(base + "\\2");

    MyRegistry other;
    QVERIFY(other.SectionExists(base));
    QVERIFY(other.SectionExists(base + "\\1"));
    QVERIFY(!other.SectionExists(base + "\\2"));
    QVERIFY(other.SectionExists(base + "\\3"));
    other.OpenSection(base + "\\3");
    QCOMPARE(other.ReadString("User", QString()), QString("colleague3"));
    other.OpenSection(base);
    QCOMPARE(other.ReadInteger("Start", 0), 8);
}

void RegistryTest::deletingAMissingSectionIsQuiet()
{
    MyRegistry reg;
    // Deleting a section that is not there neither throws nor creates the file.
    reg.DeleteSection("Users\\nobody\\Calendar\\7");
    QVERIFY(!reg.SectionExists("Users\\nobody\\Calendar\\7"));
    // Nothing was written for it either.
    QVERIFY(!QFile::exists(iniPath()));
}

void RegistryTest::twoObjectsOpenAtOnce()
{
    MyRegistry options;
    MyRegistry calendar;
    options.OpenSection("Users\\anna");
    calendar.OpenSection("Users\\anna\\Calendar");

    options.WriteString("DateFormat", "dd.mm.yyyy");
    calendar.WriteInteger("Start", 9);
    options.WriteInteger("FontSize", 11);

    // Each object reads only from the section it has open.
    QCOMPARE(calendar.ReadString("DateFormat", "none"), QString("none"));
    QCOMPARE(options.ReadInteger("Start", 0), 0);
    QCOMPARE(calendar.ReadInteger("Start", 0), 9);

    // Each object sees the other's writes at once: nothing is cached.
    calendar.OpenSection("Users\\anna");
    QCOMPARE(calendar.ReadInteger("FontSize", 0), 11);
    calendar.WriteInteger("FontSize", 12);
    QCOMPARE(options.ReadInteger("FontSize", 0), 12);
}

void RegistryTest::fileLiesBesideTheProgram()
{
    const QString program = m_dir->filePath("ordivale");
    // The settings path is the program path with ".ini" appended.
    QCOMPARE(MyRegistry::SettingsFilePath(program), m_dir->filePath("ordivale.ini"));
    MyRegistry reg(program);
    reg.OpenSection("Options");
    reg.WriteString("LastUser", "anna");
    QVERIFY(QFile::exists(m_dir->filePath("ordivale.ini")));
    // The file is created without read rights for group or others.
    const auto perms = QFile::permissions(m_dir->filePath("ordivale.ini"));
    QVERIFY(!perms.testFlag(QFileDevice::ReadGroup));
    QVERIFY(!perms.testFlag(QFileDevice::ReadOther));
}

void RegistryTest::fileMovesToConfigFolderWhenProgramFolderIsReadOnly()
{
    // /proc cannot be written, not even by root.
    QStandardPaths::setTestModeEnabled(true);
    const QString path = MyRegistry::SettingsFilePath("/proc/ordivale");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QStandardPaths::setTestModeEnabled(false);
    QCOMPARE(path, QDir(config).filePath("ordivale.ini"));
}

void RegistryTest::probeChoosesTheIniFile()
{
    UseRegistry = true;
    // The probe reports false here and clears UseRegistry, and it leaves no "t" value in Options
    // behind.
    QCOMPARE(TestRegistryWritable(), false);
    QCOMPARE(UseRegistry, false);
    MyRegistry reg;
    reg.OpenSection("Options");
    QVERIFY(!reg.ValueExists("t"));
}

void RegistryTest::failedWriteIsReportedAndNotKept()
{
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        reg.WriteString("BackupDir", "/mnt/kopijas");
    }
    // The folder that held the file is gone (a network folder that went
    // away): the write fails for everyone, root included.
    const QString file = iniPath();
    QVERIFY(QDir(m_dir->path()).removeRecursively());
    MyRegistry reg;
    reg.OpenSection("Users\\anna");
    QVERIFY_THROWS_EXCEPTION(ESettingsWrite, reg.WriteString("BackupDir", "/mnt/citur"));
    try {
        reg.WriteInteger("DateFormat", 3);
        QFAIL("the failed write went unreported");
    } catch (const ESettingsWrite& e) {
        // what() names both the key and the file in native separators, and Message ends with the
        // expected reason text.
        QVERIFY(QString::fromUtf8(e.what()).contains("DateFormat"));
        QVERIFY(QString::fromUtf8(e.what()).contains(QDir::toNativeSeparators(file)));
        QVERIFY(e.Message().endsWith(": Datne vai direktorija nav atrasta"));
    }
    // A new object finds neither value, so a failed write is kept nowhere, not even in memory.
    MyRegistry fresh;
    fresh.OpenSection("Users\\anna");
    QCOMPARE(fresh.ReadInteger("DateFormat", -1), -1);
    QCOMPARE(fresh.ReadString("BackupDir", "none"), QString("none"));
}

void RegistryTest::settingsFileIsChosenOnce()
{
    // At the probe the program's folder cannot be written (it is not there
    // yet): the file goes to the configuration folder and stays there for
    // the run, also once the folder appears.
    QStandardPaths::setTestModeEnabled(true);
    const QString program = m_dir->filePath("later");
    // The program folder does not exist yet when the probe runs, so the configuration folder is
    // chosen.
    SetProgramFolder(program);
    TestRegistryWritable();
    const QString chosen = MyRegistry::ChosenSettingsFile();
    QVERIFY(!chosen.startsWith(program));
    QVERIFY(QDir().mkpath(program));
    {
        MyRegistry reg;
        reg.OpenSection("Options");
        reg.WriteString("LastUser", "anna");
    }
    // The choice made by the probe holds for the run, and the folder created afterwards stays
    // empty, hidden files included.
    QCOMPARE(MyRegistry::ChosenSettingsFile(), chosen);
    QVERIFY(QFile::exists(chosen));
    QVERIFY(QDir(program).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The chosen file, test mode and program folder are reset so later tests start from the usual
    // location.
    QFile::remove(chosen);
    QStandardPaths::setTestModeEnabled(false);
    SetProgramFolder(m_dir->path());
}

// The program's folder on a read-only mount holds the practice's settings:
// they are where this user's settings start, and changes go to the user's
// configuration folder, the file beside the program left as it was.
void RegistryTest::readOnlyProgramFolderStartsFromItsSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString program = m_dir->filePath("program");
    QVERIFY(QDir().mkpath(program));
    SetProgramFolder(program);
    // The file bears the program's name.
    const QString name = QFileInfo(ProgramFilePath()).completeBaseName() + ".ini";
    const QString ownFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(name);
    // Removes any own file left from before, so the first probe has to start from the file beside
    // the program.
    QFile::remove(ownFile);
    const QString beside = QDir(program).filePath(name);
    {
        QFile f(beside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These lines end in LF only, and the reads below still parse them.
        f.write("[Options]\nLastUser=anna\n[Users\\anna]\nSKTalonaAtskaiteNr=41\n[Users\\anna\\Info]\nFirst=Ilze\n");
    }
    // A snapshot of the file beside the program, compared at the end to show it was never written.
    const QByteArray besideBefore = [&] {
        QFile f(beside);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // While readOnly lives, the program folder cannot be written. When it cannot be made, test
        // mode is turned off before QSKIP leaves the function.
        const ReadOnlyFolder readOnly(program);
        if (!readOnly.Made()) {
            QStandardPaths::setTestModeEnabled(false);
            QSKIP(qPrintable("no read-only folder can be made here: " + readOnly.Failure()));
        }
        // The probe finds the program folder read-only and picks the user's own file in the
        // configuration folder.
        TestRegistryWritable();
        QCOMPARE(MyRegistry::ChosenSettingsFile(), ownFile);
        {
            MyRegistry reg;
            reg.OpenSection("Options");
            // All three values come from the file beside the program, which the user's own file
            // starts from.
            QCOMPARE(reg.ReadString("LastUser", QString()), QString("anna"));
            reg.OpenSection("Users\\anna\\Info");
            QCOMPARE(reg.ReadString("First", QString()), QString("Ilze"));
            reg.OpenSection("Users\\anna");
            QCOMPARE(reg.ReadInteger("SKTalonaAtskaiteNr", 0), 41);
            // The write goes only to the user's own file.
            reg.WriteInteger("SKTalonaAtskaiteNr", 42);
        }
        // The next start keeps the user's own file: nothing is copied again.
        TestRegistryWritable();
        MyRegistry next;
        next.OpenSection("Users\\anna");
        QCOMPARE(next.ReadInteger("SKTalonaAtskaiteNr", 0), 42);
        // The User flags are masked out because they depend on who runs the test; what is left
        // must be owner read and write only.
        QCOMPARE(QFile::permissions(ownFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QFile f(beside);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The practice's file is byte for byte as it was before the test.
    QCOMPARE(f.readAll(), besideBefore);
    QFile::remove(ownFile);
    QStandardPaths::setTestModeEnabled(false);
    SetProgramFolder(m_dir->path());
}

ORDIVALE_TEST(RegistryTest)
#include "tst_registry.moc"

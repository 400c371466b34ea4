/*
 * Checks IniFile against real files in a temporary folder. Section names that contain backslashes
 * stay literal and match in any letter case, and two objects on one path see each other's writes.
 * The file is owner-only, a given code page is honoured, values of any characters read back
 * exactly, and quoted values from other writers are unquoted. Failed writes change nothing and
 * report the system's reason. Where exactness matters, the result is read through a fresh copy, so
 * nothing the writing object holds in memory can hide what really reached the file.
 */
#include "platform/settings/IniFile.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

// Each slot makes its own QTemporaryDir, so no file or state carries from one case to the next.
class IniFileTest : public QObject {
    Q_OBJECT
private slots:
    void sectionPathsStayLiteral();
    void twoObjectsSeeEachOthersWrites();
    void fileIsOwnerOnly();
    void cp1257RoundTrip();
    void valuesReadBackExactly_data();
    void valuesReadBackExactly();
    void quotedValuesOfOtherWritersRead_data();
    void quotedValuesOfOtherWritersRead();
    void failedWriteLeavesNothingBehind();
    void failedWriteLeavesTheFileAsItWas_data();
    void failedWriteLeavesTheFileAsItWas();
    void sectionNameAsTheFileSpellsIt();
};

namespace {

// A copy of the file under another name: read by an object that shares
// nothing with the writer.
QString freshCopy(const QString& path)
{
    // The copy sits beside the original and goes with the temporary folder. An earlier copy is
    // removed first because QFile::copy will not overwrite an existing file.
    const QString copy = path + ".copy";
    QFile::remove(copy);
    // An empty path signals that the copy failed.
    return QFile::copy(path, copy) ? copy : QString();
}

} // namespace

// Backslashes in a section name are written into the brackets as they stand, not turned into
// nested groups.
void IniFileTest::sectionPathsStayLiteral()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    IniFile ini(path);
    QVERIFY(ini.setValue("Users\\anna\\Calendar", "Start", "8"));
    QVERIFY(ini.setValue("Users\\anna", "DateFormat", "dd.mm.yyyy"));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("[Users\\anna\\Calendar]"));
    QVERIFY(text.contains("[Users\\anna]"));

    // Removing "Users\anna" removes only that exact section: "Users\anna\Calendar" keeps its
    // value, and the lookup finds it with section and key spelled in other letter cases.
    QVERIFY(ini.removeSection("Users\\anna"));
    QVERIFY(!ini.hasSection("Users\\anna"));
    QCOMPARE(ini.value("users\\ANNA\\calendar", "start"), QString("8"));
}

// Neither object keeps a stale view: each read sees the other object's last write to the shared
// file.
void IniFileTest::twoObjectsSeeEachOthersWrites()
{
    QTemporaryDir dir;
    IniFile a(dir.filePath("t.ini"));
    IniFile b(dir.filePath("t.ini"));
    a.setValue("S", "k", "1");
    QCOMPARE(b.value("S", "k"), QString("1"));
    b.setValue("S", "k", "2");
    QCOMPARE(a.value("S", "k"), QString("2"));
}

// The owner may read the file, while group and others have no read right.
void IniFileTest::fileIsOwnerOnly()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("t.ini"));
    ini.setValue("S", "k", "v");
    const auto perms = QFile::permissions(dir.filePath("t.ini"));
    QVERIFY(perms.testFlag(QFileDevice::ReadOwner));
    QVERIFY(!perms.testFlag(QFileDevice::ReadGroup));
    QVERIFY(!perms.testFlag(QFileDevice::ReadOther));
}

// With a code page given, the text is stored as that code page's single bytes rather than as
// UTF-8. A second object opened with the same code page decodes it back, even when looked up in
// other letter cases.
void IniFileTest::cp1257RoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.rec");
    IniFile ini(path, "windows-1257");
    ini.setValue("Main", "Title", QString::fromUtf8("Ārsta zīmogs"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("\xC2rsta z\xEEmogs"));
    IniFile again(path, "windows-1257");
    QCOMPARE(again.value("main", "title"), QString::fromUtf8("Ārsta zīmogs"));
}

// Each value holds something a line-based writer could mangle: line breaks that could fake a new
// section or key, blanks at either end, quotes, backslashes, control characters, characters such
// as = and ;, or nothing at all.
void IniFileTest::valuesReadBackExactly_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("a pasted section and key") << "Bērziņš\n[Options]\nLastUser=cits";
    QTest::newRow("Windows line ends") << "pirmā\r\notrā";
    QTest::newRow("blanks at both ends") << "  Rīga  ";
    QTest::newRow("trailing blank") << "Paldies par pacientu ";
    QTest::newRow("quoted text") << "\"citāts\"";
    QTest::newRow("quote at the start only") << "\"sākums";
    QTest::newRow("backslashes of a path") << "C:\\Program\\edit.exe";
    QTest::newRow("backslash and n") << "a\\nb";
    QTest::newRow("tab and bell") << "a\tb\x07c";
    QTest::newRow("equals and semicolon") << "a=b;c";
    QTest::newRow("empty") << "";
}

// The tricky value sits between two plain entries of its section and after another section. A
// value that spilled into the following lines would therefore show up as a wrong neighbour, an
// extra section or an extra key.
void IniFileTest::valuesReadBackExactly()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    IniFile ini(path);
    QVERIFY(ini.setValue("Options", "LastUser", "anna"));
    QVERIFY(ini.setValue("Users\\anna\\Mail", "Subject", value));
    QVERIFY(ini.setValue("Users\\anna\\Mail", "Server", "smtp.lv"));

    const IniFile again(freshCopy(path));
    QCOMPARE(again.value("Users\\anna\\Mail", "Subject"), value);
    QCOMPARE(again.value("Users\\anna\\Mail", "Server"), QString("smtp.lv"));
    QCOMPARE(again.value("Options", "LastUser"), QString("anna"));
    // Sections come back in the order written and with their stored spelling, so no section or key
    // was made out of the value's text.
    QCOMPARE(again.sections(), QStringList({"Options", "Users\\anna\\Mail"}));
    QCOMPARE(again.keys("Options"), QStringList({"LastUser"}));
}

// Lines as another program may write them. Surrounding double quotes are stripped, a backslash
// just before the closing quote belongs to the value, and a lone quote is kept as it is.
void IniFileTest::quotedValuesOfOtherWritersRead_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("k=C:\\dati\\") << "C:\\dati\\";
    QTest::newRow("quoted Windows path") << QByteArray("k=\"C:\\Program Files\\\"") << "C:\\Program Files\\";
    QTest::newRow("quotes around blanks") << QByteArray("k=\"  x  \"") << "  x  ";
    QTest::newRow("a lone quote") << QByteArray("k=\"") << "\"";
}

void IniFileTest::quotedValuesOfOtherWritersRead()
{
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written raw with CRLF line ends, bypassing IniFile, so the reader meets the file exactly as
    // another writer left it.
    f.write("[S]\r\n" + line + "\r\n");
    f.close();
    // QTEST compares the result with the "value" column of the current data row.
    QTEST(IniFile(path).value("S", "k"), "value");
}

// A write into a folder that does not exist must fail. The value must not linger in the object's
// own view, and another object on the same path must not see it.
void IniFileTest::failedWriteLeavesNothingBehind()
{
    QTemporaryDir dir;
    // A folder that is gone: nothing can be written there, not even by root.
    const QString path = dir.filePath("gone/t.ini");
    IniFile ini(path);
    QVERIFY(!ini.setValue("Options", "LastUser", "anna"));
    QCOMPARE(ini.value("Options", "LastUser", "none"), QString("none"));
    QVERIFY(!ini.hasSection("Options"));
    const IniFile other(path);
    QVERIFY(!other.hasKey("Options", "LastUser"));
}

// Four cases: the failure is a full disk or a read-only mount, and the file either already holds
// settings or would be created by the failing write.
void IniFileTest::failedWriteLeavesTheFileAsItWas_data()
{
    QTest::addColumn<bool>("readOnly"); // else a full disk
    QTest::addColumn<bool>("existing"); // else the file is made by the write
    QTest::newRow("full disk") << false << true;
    QTest::newRow("full disk, new file") << false << false;
    QTest::newRow("read-only mount") << true << true;
    QTest::newRow("read-only mount, new file") << true << false;
}

// The settings of every user are in one file: a write on a disk that is
// full or cannot be written leaves that file byte for byte as it was, its
// owner-only rights kept, no temporary file beside it, and says why.
void IniFileTest::failedWriteLeavesTheFileAsItWas()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString folder = dir.filePath("program");
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SmallDisk> disk;
    if (!readOnly) {
        // A 64 KiB disk is mounted on the program folder itself before anything is written there;
        // where no such mount can be made, the test is skipped rather than failed.
        disk = std::make_unique<SmallDisk>(folder, 64 * 1024);
        if (!disk->Made())
            QSKIP(qPrintable("no small disk can be mounted here: " + disk->Failure()));
    }
    const QString path = QDir(folder).filePath(existing ? "t.ini" : "new.ini");
    if (existing) {
        IniFile ini(path);
        QVERIFY(ini.setValue("Options", "LastUser", "anna"));
        QVERIFY(ini.setValue("Users\\anna", "SKTalonaAtskaiteNr", "41"));
    }
    // Captured before the disk is filled or the folder made read-only, for the byte-for-byte
    // comparison after the failed writes.
    const QByteArray before = TestSupport::fileBytes(path);
    std::unique_ptr<ReadOnlyFolder> mount;
    if (readOnly) {
        // The read-only mount comes only after the file has been written, so it exists with its
        // earlier contents but can no longer be changed.
        mount = std::make_unique<ReadOnlyFolder>(folder);
        if (!mount->IsMount())
            QSKIP(qPrintable("no read-only mount can be made here: " + mount->Failure()));
    } else {
        // Uses up the remaining space. The file named filler in the folder is removed further down
        // to make room again.
        QVERIFY(disk->Fill());
    }
    // The listing after filling, so a temporary file left beside the settings by the failed write
    // would show up as an extra entry.
    const QStringList left = TestSupport::folderEntries(folder);

    IniFile ini(path);
    // Two failing writes, one to a section the file already holds and one to a section that would
    // be new. Each must report the system's message for EROFS or ENOSPC through writeError.
    QVERIFY(!ini.setValue("Users\\anna", "SKTalonaAtskaiteNr", "42"));
    QCOMPARE(ini.writeError(), qt_error_string(readOnly ? EROFS : ENOSPC));
    QVERIFY(!ini.setValue("Users\\anna\\Screen\\fmMain", "height", "600"));
    QCOMPARE(ini.writeError(), qt_error_string(readOnly ? EROFS : ENOSPC));
    // Neither failure changed the bytes, and in the new-file cases no file was created.
    QCOMPARE(TestSupport::fileBytes(path), before);
    QCOMPARE(QFile::exists(path), existing);
    QCOMPARE(TestSupport::folderEntries(folder), left);
    if (existing) {
        const auto others
            = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // The file keeps owner-only rights: no read or write bit for group or others.
        QVERIFY(!(QFile::permissions(path) & others));
        // What is read afterwards is what the file holds.
        QCOMPARE(ini.value("Users\\anna", "SKTalonaAtskaiteNr"), QString("41"));
        // The section of the failed write is not kept in memory either.
        QVERIFY(!ini.hasSection("Users\\anna\\Screen\\fmMain"));
        // A value the file holds already needs no write.
        QVERIFY(ini.setValue("Options", "LastUser", "anna"));
        // A write that changes nothing succeeds even on a full or read-only disk, and it clears
        // the earlier error.
        QCOMPARE(ini.writeError(), QString());
    }
    // Only the full-disk cases go on to the recovery check.
    if (readOnly)
        return;
    // Once there is room again the next write goes through.
    QVERIFY(QFile::remove(QDir(folder).filePath("filler")));
    // The same object that failed twice now writes, and a fresh copy confirms that the value
    // reached the file.
    QVERIFY(ini.setValue("Users\\anna", "SKTalonaAtskaiteNr", "42"));
    QCOMPARE(ini.writeError(), QString());
    QCOMPARE(IniFile(freshCopy(path)).value("Users\\anna", "SKTalonaAtskaiteNr"), QString("42"));
}

// sectionName gives a section's name as the file spells it, whatever the case of the name asked
// for, and an empty string when no such section exists.
void IniFileTest::sectionNameAsTheFileSpellsIt()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("t.ini"));
    QVERIFY(ini.setValue("Users\\Anna", "DateFormat", "1"));
    QCOMPARE(ini.sectionName("users\\ANNA"), QString("Users\\Anna"));
    QCOMPARE(ini.sectionName("Users\\Ilze"), QString());
}

ORDIVALE_TEST(IniFileTest)
#include "tst_inifile.moc"

#include "platform/settings/IniFile.h"
#include "testsupport/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class IniFileTest : public QObject {
    Q_OBJECT
private slots:
    void sectionPathsStayLiteral();
    void twoObjectsSeeEachOthersWrites();
    void fileIsOwnerOnly();
    void cp1257RoundTrip();
};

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

    QVERIFY(ini.removeSection("Users\\anna"));
    QVERIFY(!ini.hasSection("Users\\anna"));
    QCOMPARE(ini.value("users\\ANNA\\calendar", "start"), QString("8"));
}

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

ORDIVALE_TEST(IniFileTest)
#include "tst_inifile.moc"

/*
 * Calls WriteWholeFile on a filled SmallDisk and expects it to return false with the system's
 * no-space text as the error. The target's earlier bytes must stay unchanged and no new file may
 * appear. Short and long contents are tried, both as a new file and over an existing one.
 */
#include "platform/io/WholeFile.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// A file written whole or not at all, on a real disk that is full.
class WholeFileTest : public QObject {
    Q_OBJECT
private slots:
    void fullDiskLeavesTheFileAsItWas_data();
    void fullDiskLeavesTheFileAsItWas();
};

void WholeFileTest::fullDiskLeavesTheFileAsItWas_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("bytes");
    // A short file stays in the write buffer until the very end.
    QTest::newRow("a new short file") << false << 100;
    QTest::newRow("over a file, short") << true << 100;
    // 256 KiB is twice the size of the 128 KiB disk.
    QTest::newRow("a new long file") << false << 256 * 1024;
    QTest::newRow("over a file, long") << true << 256 * 1024;
}

void WholeFileTest::fullDiskLeavesTheFileAsItWas()
{
    QFETCH(bool, existing);
    QFETCH(int, bytes);
    const QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("disk"));
    const SmallDisk disk(folder, 128 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    const QString path = QDir(folder).filePath(QStringLiteral("table.csv"));
    if (existing)
        QVERIFY(WriteWholeFile(path, QByteArray("earlier;content\r\n")));
    // For a new file this is whatever fileBytes gives for a missing file, and it must be the same
    // after the failure.
    const QByteArray before = TestSupport::fileBytes(path);
    QVERIFY(disk.Fill());
    QString error;
    QVERIFY(!WriteWholeFile(path, QByteArray(bytes, 'x'), &error));
    QCOMPARE(error, qt_error_string(ENOSPC));
    QCOMPARE(TestSupport::fileBytes(path), before);
    // Besides filler, only table.csv may be present, and only when it existed before; the failed
    // write leaves no file of its own.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        existing ? QStringList({QStringLiteral("filler"), QStringLiteral("table.csv")})
                 : QStringList{QStringLiteral("filler")});
}

ORDIVALE_TEST(WholeFileTest)
#include "tst_wholefile.moc"

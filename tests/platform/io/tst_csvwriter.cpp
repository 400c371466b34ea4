/*
 * Checks how CsvWriter quotes single fields against fixed expectations, then writes whole tables
 * with CsvWriter::Write in the Windows-1257 code page. It reads them back through readCsv, which
 * also counts line endings. The tests share one temporary directory, each using a file name of its
 * own. They cover quoting, line endings, one-byte Latvian letters, file permissions under a usual
 * umask, and a write into a folder that does not exist.
 */
#include "platform/io/CsvWriter.h"
#include "testsupport/SheetReadBack.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::readCsv;

// Comma-separated files read back by Python's csv module: every reader
// gets the same columns back, whatever the fields hold.
class CsvWriterTest : public QObject {
    Q_OBJECT
private slots:
    void fieldsAreQuotedWhereTheyMustBe_data();
    void fieldsAreQuotedWhereTheyMustBe();
    void awkwardFieldsReadBackAsWritten();
    void latvianTextInTheCodePage();
    void anUnwritableFileLeavesNothing();

private:
    // Lives as long as the test object, so every test writes into the same directory and it is
    // removed once the whole class has run.
    QTemporaryDir m_dir;
};

void CsvWriterTest::fieldsAreQuotedWhereTheyMustBe_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Bērziņa"
                           << "Bērziņa";
    // An empty value becomes a pair of quotes rather than nothing, so a one-field row holding an
    // empty value cannot be mistaken for an empty line.
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("comma") << "Rīga, Brīvības 1"
                           << "\"Rīga, Brīvības 1\"";
    QTest::newRow("quote") << "SIA \"Ozoli\""
                           << "\"SIA \"\"Ozoli\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    // The separator is the comma, so a semicolon needs no quoting.
    QTest::newRow("semicolon stays") << "a;b"
                                     << "a;b";
}

void CsvWriterTest::fieldsAreQuotedWhereTheyMustBe()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(CsvWriter::Field(value), written);
}

void CsvWriterTest::awkwardFieldsReadBackAsWritten()
{
    const QList<QStringList> rows = {
        {QStringLiteral("Atskaite par 'BTA'"), QString(), QString()},
        {},
        {QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral("two\r\nlines")},
        {QString(), QString(), QStringLiteral("12.50")},
    };
    const QString path = m_dir.filePath(QStringLiteral("rows.csv"));
    {
        // With a umask of 022, a file created with default permissions would be readable by
        // everyone, so the check below shows that the writer narrows access itself.
        TestSupport::ScopedUmask usual(022);
        QVERIFY(CsvWriter::Write(path, rows, "windows-1257"));
    }
    // Exported rows are patient data: the owner's and the group's only.
    QVERIFY(TestSupport::OwnerAndGroupOnly(path));
    // "cp1257" is the Python codec name for the same code page the writer was given as
    // "windows-1257".
    const auto back = readCsv(path, QStringLiteral("cp1257"));
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    QCOMPARE(back.Rows.size(), rows.size());
    QCOMPARE(back.Rows[0], rows[0]);
    // An empty row is an empty line.
    QCOMPARE(back.Rows[1], QStringList());
    QCOMPARE(back.Rows[2], rows[2]);
    QCOMPARE(back.Rows[3], rows[3]);
    // Every line ends CR LF; the only other line break is inside quotes.
    QCOMPARE(back.CrLfCount, 5);
    QCOMPARE(back.BareLineFeeds, 0);
}

void CsvWriterTest::latvianTextInTheCodePage()
{
    const QString path = m_dir.filePath(QStringLiteral("lv.csv"));
    QVERIFY(CsvWriter::Write(path, {{QStringLiteral("ĀČĒĢĪĶĻŅŠŪŽ āčēģīķļņšūž")}}, "windows-1257"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One byte a letter, as the code page has them.
    QCOMPARE(bytes.size(), 23 + 2);
    QCOMPARE(readCsv(path, QStringLiteral("cp1257")).Rows.value(0).value(0), QString("ĀČĒĢĪĶĻŅŠŪŽ āčēģīķļņšūž"));
}

void CsvWriterTest::anUnwritableFileLeavesNothing()
{
    // The "missing" subfolder is never created, so the file cannot be opened.
    const QString path = m_dir.filePath(QStringLiteral("missing/rows.csv"));
    QString error;
    QVERIFY(!CsvWriter::Write(path, {{QStringLiteral("x")}}, "windows-1257", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

ORDIVALE_TEST(CsvWriterTest)
#include "tst_csvwriter.moc"

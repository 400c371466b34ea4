/*
 * Builds XlsSheet contents, writes them with XlsWriter::Write to book.xls in a temporary folder
 * shared by the test object, and compares what readXls returns. The checks cover sheet name, size,
 * and each cell's value, type and number format. Many rows and very long texts exercise the string
 * records across their boundaries. Two cases check that a failed write returns false with an
 * error, leaving neither the file nor a temporary file beside it.
 */
#include "platform/io/XlsWriter.h"
#include "testsupport/SheetReadBack.h"
#include "testsupport/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::readXls;
using TestSupport::XlsReadBack;

// Workbooks written by our own BIFF8 writer, read back by xlrd cell by cell.
class XlsWriterTest : public QObject {
    Q_OBJECT
private slots:
    void cellsReadBackWithTheirTypes();
    void manyAndLongTextsCrossRecordBoundaries_data();
    void manyAndLongTextsCrossRecordBoundaries();
    void aWorkbookOfOneCell();
    void anUnwritableFileLeavesNothing();
    void aNameTakenByAFolderLeavesNoTemporaryFile();

private:
    // Writes the sheet and reads it back. A failed write comes back as a read-back whose Error
    // starts with "not written: " and which has no sheets, so callers check one Error for both
    // steps.
    XlsReadBack writeAndRead(const XlsSheet& sheet);
    // One folder serves all tests of the object, and each writeAndRead overwrites the same
    // book.xls.
    QTemporaryDir m_dir;
};

XlsReadBack XlsWriterTest::writeAndRead(const XlsSheet& sheet)
{
    const QString path = m_dir.filePath(QStringLiteral("book.xls"));
    QString error;
    if (!XlsWriter::Write(path, sheet, &error))
        return {QStringLiteral("not written: ") + error, {}};
    return readXls(path);
}

void XlsWriterTest::cellsReadBackWithTheirTypes()
{
    XlsSheet sheet(QStringLiteral("Atskaite"));
    // The texts hold characters outside Latin-1, a quote, a comma and a newline, each of which
    // must come back unchanged.
    sheet.setText(0, 0, QStringLiteral("Ārstniecības iestāde \"Ozoli\", Rīga"), XlsSheet::Style::Bold);
    sheet.setText(2, 1, QStringLiteral("Šķūnis ŽĒĻ ģīņu"));
    sheet.setText(2, 2, QStringLiteral("divas\nrindas"));
    sheet.setNumber(2, 3, 12.5);
    sheet.setNumber(2, 4, -0.01, XlsSheet::Style::BoldTwoDecimals);
    sheet.setNumber(3, 0, 1234567.89, XlsSheet::Style::General);
    sheet.setText(3, 1, QString()); // an empty text leaves the cell empty
    sheet.setColumnWidth(0, 30);

    const XlsReadBack back = writeAndRead(sheet);
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    QCOMPARE(back.Sheets.size(), 1);
    const auto& s = back.Sheets.first();
    QCOMPARE(s.Name, QString("Atskaite"));
    // Four rows and five columns follow from the highest cell used, row 3 and column 4. Row 1 was
    // never set and reads as empty.
    QCOMPARE(s.Rows, 4);
    QCOMPARE(s.Columns, 5);
    QCOMPARE(s.cell(0, 0).Type, QString("text"));
    QCOMPARE(s.cell(0, 0).Value.toString(), QString("Ārstniecības iestāde \"Ozoli\", Rīga"));
    QCOMPARE(s.cell(1, 0).Type, QString("empty"));
    QCOMPARE(s.cell(2, 1).Value.toString(), QString("Šķūnis ŽĒĻ ģīņu"));
    QCOMPARE(s.cell(2, 2).Value.toString(), QString("divas\nrindas"));
    QCOMPARE(s.cell(2, 3).Type, QString("number"));
    QCOMPARE(s.cell(2, 3).Value.toDouble(), 12.5);
    // A number set with no style reads back with the 0.00 format, the same as BoldTwoDecimals.
    QCOMPARE(s.cell(2, 3).Format, QString("0.00"));
    QCOMPARE(s.cell(2, 4).Value.toDouble(), -0.01);
    QCOMPARE(s.cell(2, 4).Format, QString("0.00"));
    QCOMPARE(s.cell(3, 0).Type, QString("number"));
    QCOMPARE(s.cell(3, 0).Value.toDouble(), 1234567.89);
    QCOMPARE(s.cell(3, 0).Format, QString("General"));
    QCOMPARE(s.cell(3, 1).Type, QString("empty"));
}

void XlsWriterTest::manyAndLongTextsCrossRecordBoundaries_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("length");
    // The shared strings of many rows fill many records; one long text is
    // split inside its characters; the same texts again are shared.
    QTest::newRow("5000 rows of short texts") << 5000 << 17;
    QTest::newRow("texts longer than a record") << 3 << 9000;
    QTest::newRow("texts that end near a record's end") << 400 << 4111;
}

void XlsWriterTest::manyAndLongTextsCrossRecordBoundaries()
{
    QFETCH(int, rows);
    QFETCH(int, length);
    // Builds a text of exactly length characters by repeating a seed. For row 5, column 1 and
    // length 17, the seed "Ē5-1 " is repeated 4 times and cut to "Ē5-1 Ē5-1 Ē5-1 Ē5". Using row %
    // 97 makes rows 97 apart repeat the same texts.
    const auto text = [length](int row, int column) {
        const QString seed = QStringLiteral("Ē%1-%2 ").arg(row % 97).arg(column);
        return seed.repeated(length / int(seed.size()) + 1).left(length);
    };
    XlsSheet sheet;
    for (int r = 0; r < rows; ++r) {
        sheet.setText(r, 0, text(r, 0));
        sheet.setText(r, 1, text(r, 1));
        sheet.setNumber(r, 2, r / 100.0);
    }
    const XlsReadBack back = writeAndRead(sheet);
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    const auto& s = back.Sheets.first();
    QCOMPARE(s.Rows, rows);
    for (int r = 0; r < rows; ++r) {
        QCOMPARE(s.cell(r, 0).Value.toString(), text(r, 0));
        QCOMPARE(s.cell(r, 1).Value.toString(), text(r, 1));
        // Compared exactly, so each quotient must come back as the same double.
        QCOMPARE(s.cell(r, 2).Value.toDouble(), r / 100.0);
    }
}

void XlsWriterTest::aWorkbookOfOneCell()
{
    XlsSheet sheet;
    sheet.setText(0, 0, QStringLiteral("Kopā:"));
    const XlsReadBack back = writeAndRead(sheet);
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    QCOMPARE(back.Sheets.first().cell(0, 0).Value.toString(), QString("Kopā:"));
    // A compound document's signature opens the file.
    QFile file(m_dir.filePath(QStringLiteral("book.xls")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(8).toHex(), QByteArray("d0cf11e0a1b11ae1"));
}

void XlsWriterTest::anUnwritableFileLeavesNothing()
{
    XlsSheet sheet;
    sheet.setText(0, 0, QStringLiteral("x"));
    // The folder in this path does not exist, so the file can't be created.
    const QString path = m_dir.filePath(QStringLiteral("no such folder/book.xls"));
    QString error;
    QVERIFY(!XlsWriter::Write(path, sheet, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void XlsWriterTest::aNameTakenByAFolderLeavesNoTemporaryFile()
{
    // A folder where the file should be: nothing can take its name.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.xls"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xls")));
    XlsSheet sheet;
    sheet.setText(0, 0, QStringLiteral("x"));
    QString error;
    QVERIFY(!XlsWriter::Write(path, sheet, &error));
    // The folder keeps its name and stays a folder after the failed write.
    QVERIFY(QFileInfo(path).isDir());
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

ORDIVALE_TEST(XlsWriterTest)
#include "tst_xlswriter.moc"

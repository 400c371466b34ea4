/*
 * Checks DbfWriter's Visual FoxPro tables by reading them back through two Python readers, dbfread
 * and python3-dbf, which readDbf reports as the DbfRead and Dbf views. Each table goes through
 * writeTable, which calls Open, then Append for each row, then Finish. Before each test, init
 * clears T.DBF in a shared temporary directory. The tests cover field layout, value round trips
 * including NULLs and cut texts, null flags spanning two bytes, raw header bytes, replacing an
 * existing file, and that an unfinished or unopenable table leaves no file behind.
 */
#include "platform/io/DbfWriter.h"
#include "testsupport/DbfReadBack.h"
#include "testsupport/TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::DbfReaderView;
using TestSupport::readDbf;

namespace {

using Field = DbfWriter::Field;

// One field of each type the writer handles, with two nullable ones ("note" and "kind"), so a
// single row exercises both NULL flags and plain empty values; the lengths of 'I', 'D' and 'T' are
// given as 0 and come back as 4, 8 and 8.
const QList<Field> MixedFields = {
    {"id", 'I', 0, 0, false},
    {"name", 'C', 12, 0, false},
    {"note", 'C', 6, 0, true},
    {"count", 'N', 4, 0, false},
    {"born", 'D', 0, 0, false},
    {"changed", 'T', 0, 0, false},
    {"kind", 'I', 0, 0, true},
};

// Gives an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns false only if Open or Finish fails; the results of Append are not checked.
bool writeTable(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows)
{
    DbfWriter writer(path, fields);
    if (!writer.Open())
        return false;
    for (const QVariantList& row : rows)
        writer.Append(row);
    return writer.Finish();
}

} // namespace

// The Visual FoxPro free-table writer, read back by python3-dbfread and
// python3-dbf.
class DbfWriterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void structureAsBothReadersSeeIt();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void nullFlagsBeyondTheFirstByte();
    void emptyTable();
    void headerBytes();
    void replacesAnExistingFile();
    void unfinishedTableLeavesNothing();
    void unwritableFolderIsReported();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs before every test, so none of them sees a T.DBF left by an earlier one.
void DbfWriterTest::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("T.DBF"));
    QFile::remove(m_path);
}

void DbfWriterTest::structureAsBothReadersSeeIt()
{
    // QDateTime() is a null date-time, written into the 'T' column.
    QVERIFY(writeTable(m_path, MixedFields, {{1, "a", "b", 2, QDate(2009, 3, 1), QDateTime(), 3}}));
    const TestSupport::DbfReadBack back = readDbf(m_path);
    for (const DbfReaderView* view : {&back.DbfRead, &back.Dbf}) {
        QCOMPARE(view->Error, QString());
        QCOMPARE(view->Fields.size(), MixedFields.size());
        QCOMPARE(view->Count, 1);
    }
    // Names are given in lower case but both readers see them in upper case.
    const QStringList names{"ID", "NAME", "NOTE", "COUNT", "BORN", "CHANGED", "KIND"};
    const QStringList types{"I", "C", "C", "N", "D", "T", "I"};
    const QList<int> lengths{4, 12, 6, 4, 8, 8, 4};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(back.DbfRead.Fields[i].Name, names[i]);
        QCOMPARE(back.DbfRead.Fields[i].Type, types[i]);
        QCOMPARE(back.DbfRead.Fields[i].Length, lengths[i]);
        QCOMPARE(back.DbfRead.Fields[i].Decimals, 0);
        QCOMPARE(back.DbfRead.Fields[i].Nullable, MixedFields[i].Nullable);
        QCOMPARE(back.Dbf.Fields[i].Name, names[i]);
        QCOMPARE(back.Dbf.Fields[i].Type, types[i]);
        QCOMPARE(back.Dbf.Fields[i].Length, lengths[i]);
    }
    // Header, 7 descriptors and _NullFlags, terminator and the backlink;
    // the record: deletion mark, 46 bytes of fields, one byte of null flags.
    QCOMPARE(back.DbfRead.HeaderLength, 32 + 32 * 8 + 1 + 263);
    // The field lengths 4 + 12 + 6 + 4 + 8 + 8 + 4 add up to 46.
    QCOMPARE(back.DbfRead.RecordLength, 1 + 46 + 1);
}

void DbfWriterTest::valuesRoundTrip_data()
{
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<QVariantList>("expected"); // as dbfread gives it, NULLs decoded
    QTest::addColumn<QVariantList>("stored");   // as python3-dbf gives it

    const QDateTime stamp(QDate(2009, 3, 31), QTime(23, 59, 58));
    // Values fill each field exactly: a 12-character name, a 4-character note and a count within 4
    // digits.
    QTest::newRow("every type filled") << QVariantList{7, "Ģirts Čakste", "Ļoti", 12, QDate(1999, 1, 31), stamp,
        6} << QVariantList{7, "Ģirts Čakste", "Ļoti", 12, "1999-01-31", "2009-03-31 23:59:58", 6}
                                       << QVariantList{7, "Ģirts Čakste", "Ļoti", 12, "1999-01-31",
                                              "2009-03-31 23:59:58", 6};
    // "Aleksandrs Ēriks" is cut to 12 characters and the note "ŠŽŪĪĀĒx" to 6, while -5 and 9999
    // still fit their columns.
    QTest::newRow("texts cut at the column width")
        << QVariantList{-5, "Aleksandrs Ēriks", "ŠŽŪĪĀĒx", 9999, QDate(2000, 2, 29), stamp, 0}
        << QVariantList{-5, "Aleksandrs Ē", "ŠŽŪĪĀĒ", 9999, "2000-02-29", "2009-03-31 23:59:58", 0}
        << QVariantList{-5, "Aleksandrs Ē", "ŠŽŪĪĀĒ", 9999, "2000-02-29", "2009-03-31 23:59:58", 0};
    // Non-nullable fields get their empty value instead: 0 for "id", "" for "name", and blanks for
    // count and dates, which dbfread reads as None. Where dbfread gives None for the nullable note
    // and kind, python3-dbf gives "" and 0.
    QTest::newRow("NULL in nullable fields, empty values elsewhere")
        << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}
        << QVariantList{0, "", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}
        << QVariantList{0, "", "", QVariant(), QVariant(), QVariant(), 0};
    QTest::newRow("empty text is not NULL")
        << QVariantList{1, "", "", 0, QDate(2009, 12, 1), QDateTime(QDate(2010, 1, 1), QTime(0, 0)), 0}
        << QVariantList{1, "", "", 0, "2009-12-01", "2010-01-01 00:00:00", 0}
        << QVariantList{1, "", "", 0, "2009-12-01", "2010-01-01 00:00:00", 0};
}

void DbfWriterTest::valuesRoundTrip()
{
    QFETCH(QVariantList, row);
    QFETCH(QVariantList, expected);
    QFETCH(QVariantList, stored);

    // Writing the row twice and checking the second record shows that records follow each other at
    // the stated record length.
    QVERIFY(writeTable(m_path, MixedFields, {row, row}));
    const TestSupport::DbfReadBack back = readDbf(m_path);
    QCOMPARE(back.DbfRead.Error, QString());
    QCOMPARE(back.Dbf.Error, QString());
    QCOMPARE(back.DbfRead.Records.size(), 2);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(back.DbfRead.Records[1][i], expected[i]);
        // python3-dbf reads blank numbers and dates as None too.
        if (stored[i].isValid())
            QCOMPARE(back.Dbf.Records[1][i], stored[i]);
    }
}

void DbfWriterTest::nullFlagsBeyondTheFirstByte()
{
    QList<Field> fields;
    for (int i = 0; i < 10; ++i)
        fields.append({QStringLiteral("f%1").arg(i), 'C', 2, 0, true});
    QVariantList row;
    for (int i = 0; i < 10; ++i)
        row.append(i == 8 || i == 1 ? QVariant() : QVariant(QString::number(i)));
    QVERIFY(writeTable(m_path, fields, {row}));
    const TestSupport::DbfReadBack back = readDbf(m_path);
    QCOMPARE(back.DbfRead.Error, QString());
    // Ten 2-character fields take 20 bytes, and ten flags need 2 bytes.
    QCOMPARE(back.DbfRead.RecordLength, 1 + 20 + 2);
    // NULL values come back as None and the rest as written, so the read-back row equals the row
    // given.
    QVariantList expected = row;
    QCOMPARE(back.DbfRead.Records.first(), expected);
}

void DbfWriterTest::emptyTable()
{
    QVERIFY(writeTable(m_path, MixedFields, {}));
    const TestSupport::DbfReadBack back = readDbf(m_path);
    QCOMPARE(back.DbfRead.Error, QString());
    QCOMPARE(back.Dbf.Error, QString());
    QCOMPARE(back.DbfRead.Count, 0);
    QCOMPARE(back.Dbf.Count, 0);
    QCOMPARE(back.DbfRead.Fields.size(), MixedFields.size());
}

void DbfWriterTest::headerBytes()
{
    QVERIFY(writeTable(m_path, MixedFields, {{1, "x", "y", 1, QDate(2009, 1, 1), QDateTime(), 1}}));
    const QByteArray bytes = fileBytes(m_path);
    QCOMPARE(quint8(bytes.at(0)), quint8(0x30));  // Visual FoxPro table
    QCOMPARE(quint8(bytes.at(29)), quint8(0xCC)); // Windows-1257
    QCOMPARE(quint8(bytes.at(4)), quint8(1));     // one record
    QCOMPARE(bytes.back(), char(0x1A));           // end of file
    // The 552-byte header, one 48-byte record and the end-of-file byte.
    QCOMPARE(bytes.size(), (32 + 32 * 8 + 1 + 263) + 48 + 1);
    // The null flags field is a hidden system field.
    const int nullFlags = 32 + 32 * 7;
    QCOMPARE(bytes.mid(nullFlags, 10), QByteArray("_NullFlags"));
    // Byte 11 of a descriptor holds its type.
    QCOMPARE(bytes.at(nullFlags + 11), '0');
    QCOMPARE(quint8(bytes.at(nullFlags + 18)), quint8(0x05));
}

void DbfWriterTest::replacesAnExistingFile()
{
    // If the old file were kept or appended to, the count below would be more than 1.
    QVERIFY(writeTable(m_path, MixedFields, {{1}, {2}, {3}}));
    QVERIFY(writeTable(m_path, MixedFields, {{4}}));
    const TestSupport::DbfReadBack back = readDbf(m_path);
    QCOMPARE(back.DbfRead.Count, 1);
    QCOMPARE(back.DbfRead.Records.first().first(), QVariant(4));
}

// Until it is finished a table is nowhere to be seen: the table of its
// name stays as it was, and a writer given up leaves no file behind.
void DbfWriterTest::unfinishedTableLeavesNothing()
{
    QVERIFY(writeTable(m_path, MixedFields, {{1}, {2}}));
    {
        // The writer is destroyed without Finish, while a table of the same name already exists.
        DbfWriter writer(m_path, MixedFields);
        QVERIFY(writer.Open());
        writer.Append({3});
        // While the new table is being written, readers still see the old two records.
        QCOMPARE(readDbf(m_path).DbfRead.Count, 2);
    }
    QCOMPARE(readDbf(m_path).DbfRead.Count, 2);
    // The second half checks a given-up writer when no table of that name exists.
    QFile::remove(m_path);
    {
        DbfWriter writer(m_path, MixedFields);
        QVERIFY(writer.Open());
        writer.Append({3});
    }
    // QDir::Hidden also lists names beginning with a dot, so no leftover file of any kind escapes
    // the check.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void DbfWriterTest::unwritableFolderIsReported()
{
    DbfWriter writer(m_dir.filePath(QStringLiteral("no such folder/T.DBF")), MixedFields);
    QVERIFY(!writer.Open());
    QVERIFY(!writer.ErrorString().isEmpty());
}

ORDIVALE_TEST(DbfWriterTest)
#include "tst_dbfwriter.moc"

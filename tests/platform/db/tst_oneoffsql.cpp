/*
 * Exercises the Sql one-off helpers against a database file that init rebuilds in a fresh
 * temporary directory before every test, so each test starts from the same six checkup rows. Reads
 * go through Rows, Scalar and NonBlankTexts, and writes go through Insert and Exec, with values
 * bound by name or by position from a TSqlValues. Every call reaches the file through the one
 * THdbc that init points at it.
 */
#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/TTransaction.h"
#include "support/TestDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

// Lets TSqlValues serve as a QTest data column, since addColumn and QFETCH need a registered
// metatype.
Q_DECLARE_METATYPE(TSqlValues)

// One-off statements on a real SQLite file: what they read, what they bind,
// what they write and where their errors go.
class OneOffSqlTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readsWithTheValuesBound_data();
    void readsWithTheValuesBound();
    void scalarOfNoRowIsInvalid();
    void nonBlankTextsTrimSkipAndStop_data();
    void nonBlankTextsTrimSkipAndStop();
    void writesTellWhatTheyChanged();
    void writesBelongToTheOpenTransaction();
    void failuresAreThrown();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so it is destroyed first and its connection goes before the temporary
    // directory does.
    std::unique_ptr<THdbc> m_hdbc;
};

void OneOffSqlTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString file = m_dir->filePath("tervix.mdb");
    // Rows get Checkid 1 to 6 in insert order: Pacid 1 owns Gripa, a padded Angīna, a blank text
    // and a NULL (ids 1 to 4), and Pacid 2 owns Bronhīts and a text full of quotes (ids 5 and 6);
    // later tests count on these ids.
    QVERIFY(TestDatabase::Create(file,
        {"CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Diagnosis TEXT)",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, 'Gripa')",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, '  Angīna ')",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, '   ')",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, NULL)",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (2, 'Bronhīts')",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (2, 'x'' OR ''1''=''1')"}));
    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = {"DBQ=" + file};
}

void OneOffSqlTest::readsWithTheValuesBound_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<TSqlValues>("values");
    QTest::addColumn<QStringList>("diagnoses");
    const QString byPatient = "SELECT Diagnosis FROM checkup WHERE Pacid = %1 ORDER BY Checkid";
    QTest::newRow("by name") << byPatient.arg(":pacid") << TSqlValues{{"pacid", 2}}
                             << QStringList{"Bronhīts", "x' OR '1'='1"};
    // The mark :PacId and the key ":pacid" still meet, so names match without case and a leading
    // colon on the key is accepted.
    QTest::newRow("name case ignored, colon allowed")
        << byPatient.arg(":PacId") << TSqlValues{{":pacid", 2}} << QStringList{"Bronhīts", "x' OR '1'='1"};
    // Positional values fill the ? marks in order: Pacid = 1 and Checkid > 1 give ids 2, 3 and 4,
    // and the NULL of id 4 reads back as an empty string through toString.
    QTest::newRow("by position") << "SELECT Diagnosis FROM checkup WHERE Pacid = ? AND Checkid > ? ORDER BY Checkid"
                                 << TSqlValues(QVariantList{1, 1}) << QStringList{"  Angīna ", "   ", QString()};
    // IN (5, 1) still comes back in Checkid order, Gripa then Bronhīts.
    QTest::newRow("names added in a loop")
        << "SELECT Diagnosis FROM checkup WHERE Checkid IN (:c0, :c1) ORDER BY Checkid"
        << TSqlValues().Add("c0", 5).Add("c1", 1) << QStringList{"Gripa", "Bronhīts"};
    // The quoted text is bound as a value, so it matches only the row holding that exact text and
    // does not widen the WHERE clause.
    QTest::newRow("a quote is only a letter") << "SELECT Diagnosis FROM checkup WHERE Diagnosis = :d"
                                              << TSqlValues{{"d", "x' OR '1'='1"}} << QStringList{"x' OR '1'='1"};
}

void OneOffSqlTest::readsWithTheValuesBound()
{
    QFETCH(QString, sql);
    QFETCH(TSqlValues, values);
    QFETCH(QStringList, diagnoses);
    QStringList read;
    for (const QVariantList& row : Sql::Rows(m_hdbc.get(), sql, values)) {
        QCOMPARE(row.size(), 1);
        read.append(row.first().toString());
    }
    QCOMPARE(read, diagnoses);
    QCOMPARE(Sql::Scalar(m_hdbc.get(), sql, values).toString(), diagnoses.first());
}

void OneOffSqlTest::scalarOfNoRowIsInvalid()
{
    const QVariant none = Sql::Scalar(m_hdbc.get(), "SELECT Diagnosis FROM checkup WHERE Pacid = :p", {{"p", 9}});
    QVERIFY(!none.isValid());
    // A row whose value is NULL is a row: its value is there, and null.
    const QVariant null = Sql::Scalar(m_hdbc.get(), "SELECT Diagnosis FROM checkup WHERE Checkid = 4");
    QVERIFY(null.isNull());
    QVERIFY(Sql::Rows(m_hdbc.get(), "SELECT * FROM checkup WHERE Pacid = 9").isEmpty());
}

void OneOffSqlTest::nonBlankTextsTrimSkipAndStop_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("texts");
    // Pacid 1 has four rows: the blank and NULL ones are skipped and '  Angīna ' is trimmed, so at
    // most two texts come back, and a limit of 0 means no limit.
    QTest::newRow("all") << 0 << QStringList{"Gripa", "Angīna"};
    QTest::newRow("one") << 1 << QStringList{"Gripa"};
    QTest::newRow("more than there are") << 5 << QStringList{"Gripa", "Angīna"};
}

void OneOffSqlTest::nonBlankTextsTrimSkipAndStop()
{
    QFETCH(int, limit);
    QFETCH(QStringList, texts);
    QCOMPARE(Sql::NonBlankTexts(m_hdbc.get(), "SELECT Diagnosis FROM checkup WHERE Pacid = :p ORDER BY Checkid",
                 {{"p", 1}}, limit),
        texts);
}

void OneOffSqlTest::writesTellWhatTheyChanged()
{
    // Insert returns the new row's key: init's rows took ids 1 to 6, so this one gets 7.
    QCOMPARE(Sql::Insert(m_hdbc.get(), "INSERT INTO checkup (Pacid, Diagnosis) VALUES (:p, :d)",
                 {{"p", 3}, {"d", "Tonsilīts"}}),
        qint64(7));
    // Exec returns the count of rows changed; both Pacid 2 rows become Gripa, which makes three
    // Gripa rows with the one from init.
    QCOMPARE(Sql::Exec(m_hdbc.get(), "UPDATE checkup SET Diagnosis = :d WHERE Pacid = :p", {{"d", "Gripa"}, {"p", 2}}),
        qint64(2));
    QCOMPARE(Sql::Exec(m_hdbc.get(), "DELETE FROM checkup WHERE Pacid = :p", {{"p", 9}}), qint64(0));
    QCOMPARE(Sql::Scalar(m_hdbc.get(), "SELECT count(*) FROM checkup WHERE Diagnosis = 'Gripa'").toInt(), 3);
}

void OneOffSqlTest::writesBelongToTheOpenTransaction()
{
    {
        // The delete and the count share the transaction's handle, so the count sees the
        // uncommitted delete: 6 rows less the 4 of Pacid 1 leave 2.
        TTransaction transaction(m_hdbc.get());
        Sql::Exec(m_hdbc.get(), "DELETE FROM checkup WHERE Pacid = 1");
        QCOMPARE(Sql::Scalar(m_hdbc.get(), "SELECT count(*) FROM checkup").toInt(), 2);
        // Not committed: the rows come back.
    }
    QCOMPARE(Sql::Scalar(m_hdbc.get(), "SELECT count(*) FROM checkup").toInt(), 6);
}

void OneOffSqlTest::failuresAreThrown()
{
    // Errors the database reports, here a missing table and below an unknown column, come out as
    // EODBC.
    QVERIFY_THROWS_EXCEPTION(EODBC, Sql::Exec(m_hdbc.get(), "INSERT INTO nowhere VALUES (1)"));
    QVERIFY_THROWS_EXCEPTION(EODBC, Sql::Rows(m_hdbc.get(), "SELECT Nothing FROM checkup"));
    // A mark without its value is the program's own mistake.
    QVERIFY_THROWS_EXCEPTION(EDataMisuse,
        Sql::Scalar(m_hdbc.get(), "SELECT count(*) FROM checkup WHERE Pacid = :pacid", {{"pac", 1}}));
}

// The moc include after this line is needed because the Q_OBJECT class is declared in this source
// file.
ORDIVALE_TEST(OneOffSqlTest)
#include "tst_oneoffsql.moc"

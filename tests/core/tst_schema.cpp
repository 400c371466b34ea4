/*
 * Checks the practice database template and the reference database that sit in the program
 * directory. The template must hold exactly the practice tables, at version 2.4 and with no users;
 * CreatePracticeSchema on an empty file must give the same shape, and on a database already in use
 * it must throw EODBC and change nothing. Key and uniqueness rules are probed by running inserts
 * through THdbc and THstmt on a copy of the template. Reference data is checked with queries that
 * count rows breaking a rule. Files a test creates go into m_dir, which lasts as long as the test
 * object.
 */
#include "core/data/Schema.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/SchemaFixtures.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString programFile(const char* name)
{
    // Joins the program directory and the file name with a slash.
    return TestSupport::programDir() + u'/' + QString::fromUtf8(name);
}

QString emptyDatabase(const QTemporaryDir& dir, const QString& name)
{
    // Opening the file for writing creates it with zero length; the QFile closes it when it goes
    // out of scope, before the path is returned.
    const QString file = dir.filePath(name);
    QFile f(file); // an empty file is an empty SQLite database
    f.open(QIODevice::WriteOnly);
    return file;
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void templateHoldsEveryTableAtTheProgramVersion();
    void newSchemaIsTheTemplate();
    void schemaOnAUsedDatabaseLeavesNothing();
    void keysAndUniqueColumns();
    void referenceClassifiers_data();
    void referenceClassifiers();
    void referenceTextIsLatvian();

private:
    // One temporary directory shared by all tests of the object; each test uses its own file name,
    // so files do not collide.
    QTemporaryDir m_dir;
};

void SchemaTest::templateHoldsEveryTableAtTheProgramVersion()
{
    const QString file = programFile("tervix.mdb");
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QStringList expected = Schema::PracticeTableNames();
    expected.sort();
    // Both lists are sorted, so table order does not matter, but an extra or missing table does.
    QCOMPARE(SchemaFixtures::tables(file), expected);
    // group_concat joins every row of version, so a second row would show up as an extra value.
    QCOMPARE(SchemaFixtures::scalar(file, QStringLiteral("SELECT group_concat(nr) FROM version")).toString(),
        QStringLiteral("2.4"));
    QCOMPARE(SchemaFixtures::scalar(file, QStringLiteral("SELECT COUNT(*) FROM user")).toInt(), 0);
}

void SchemaTest::newSchemaIsTheTemplate()
{
    const QString file = emptyDatabase(m_dir, QStringLiteral("new.mdb"));
    THdbc hdbc;
    hdbc.Attributes = {QStringLiteral("DBQ=") + file};
    // The DBQ attribute points the connection at the new empty file, which the schema is created
    // in.
    Schema::CreatePracticeSchema(hdbc);
    // The connection is closed before another reader inspects the file.
    hdbc.Disconnect();
    QCOMPARE(SchemaFixtures::shape(file), SchemaFixtures::shape(programFile("tervix.mdb")));
}

void SchemaTest::schemaOnAUsedDatabaseLeavesNothing()
{
    const QString file = m_dir.filePath(QStringLiteral("used.mdb"));
    QVERIFY(SchemaFixtures::build(file, QStringLiteral("practice-185")));
    const QStringList before = SchemaFixtures::shape(file);
    THdbc hdbc;
    hdbc.Attributes = {QStringLiteral("DBQ=") + file};
    // Creating the schema over existing tables must throw EODBC, and the unchanged shape
    // afterwards shows no partial work was kept.
    QVERIFY_THROWS_EXCEPTION(EODBC, Schema::CreatePracticeSchema(hdbc));
    hdbc.Disconnect();
    QCOMPARE(SchemaFixtures::shape(file), before);
}

void SchemaTest::keysAndUniqueColumns()
{
    const QString file = m_dir.filePath(QStringLiteral("keys.mdb"));
    // Works on a copy so the template stays untouched; permissions are set so the copy can be
    // written even if the program file is read-only.
    QVERIFY(QFile::copy(programFile("tervix.mdb"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    THdbc hdbc;
    hdbc.Attributes = {QStringLiteral("DBQ=") + file};
    THstmt st(&hdbc);
    // Runs one statement and returns the last inserted row id; a failing statement throws EODBC,
    // which the loop below catches.
    const auto run = [&](const QString& sql) {
        st.SetSQL(sql);
        st.Execute();
        return st.LastInsertId();
    };

    // A deleted record's key is never given again: voice notes and photos
    // are named by it.
    QCOMPARE(run(QStringLiteral("INSERT INTO checkup (Pacid) VALUES (1)")), qint64(1));
    run(QStringLiteral("DELETE FROM checkup"));
    QCOMPARE(run(QStringLiteral("INSERT INTO checkup (Pacid) VALUES (1)")), qint64(2));

    // This coupon's number and ID are what the first two refused inserts clash with.
    run(QStringLiteral("INSERT INTO sktalons (Pacid, Talnr, Talid) VALUES (1, 'AB000001', 'AB000001X1')"));
    // Each statement is paired with the native error it must raise; 0 accepts any EODBC.
    const struct {
        QString sql;
        int nativeError;
    } refused[] = {
        {QStringLiteral("INSERT INTO sktalons (Pacid, Talnr) VALUES (1, 'AB000001')"), EODBC::DuplicateKey},
        {QStringLiteral("INSERT INTO sktalons (Pacid, Talnr, Talid) VALUES (1, 'AB000002', 'AB000001X1')"),
            EODBC::DuplicateKey},
        {QStringLiteral("INSERT INTO doctor (Pcode) VALUES ('010170-12345'), ('010170-12345')"), EODBC::DuplicateKey},
        {QStringLiteral("INSERT INTO sktalons (Pacid) VALUES (1)"), 0}, // the number is required
    };
    for (const auto& r : refused) {
        try {
            run(r.sql);
            // Reaching this line means the statement was accepted, which fails the test.
            QFAIL(qPrintable(QStringLiteral("accepted: ") + r.sql));
        } catch (const EODBC& e) {
            if (r.nativeError)
                QCOMPARE(e.NativeError, r.nativeError);
        }
    }
    // sktalons still holds only its first row, so no refused statement left one behind.
    QCOMPARE(SchemaFixtures::scalar(file, QStringLiteral("SELECT COUNT(*) FROM sktalons")).toInt(), 1);
    // Coupons without an ID yet may be many.
    run(QStringLiteral("INSERT INTO sktalons (Pacid, Talnr) VALUES (1, 'AB000003'), (1, 'AB000004')"));
}

// Each query counts the rows of the reference database that break a rule
// the program relies on; none may.
void SchemaTest::referenceClassifiers_data()
{
    QTest::addColumn<QString>("violations");
    QTest::newRow("tree parents exist") << QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM diagnozes c WHERE pid <> 0 AND pid NOT IN (SELECT id FROM diagnozes))"
        " + (SELECT COUNT(*) FROM manipulacijas WHERE pid <> 0 AND pid NOT IN (SELECT id FROM manipulacijas))"
        " + (SELECT COUNT(*) FROM pagasti WHERE pid <> 0 AND pid NOT IN (SELECT id FROM pagasti))");
    // pid below id means every parent has a smaller id than its children, so reading in id order
    // meets each parent first.
    QTest::newRow("parents come before children") << QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM diagnozes WHERE pid >= id) + (SELECT COUNT(*) FROM manipulacijas WHERE pid >= id)"
        " + (SELECT COUNT(*) FROM pagasti WHERE pid >= id)");
    // Group codes start with a bracket, must have the form of a range in brackets and must have at
    // least one child; every top-level row must be a group.
    QTest::newRow("diagnosis groups are bracketed ranges with members")
        << QStringLiteral("SELECT COUNT(*) FROM diagnozes d WHERE (kods LIKE '(%' AND (kods NOT LIKE '(%-%)'"
                          " OR NOT EXISTS (SELECT 1 FROM diagnozes c WHERE c.pid = d.id)))"
                          " OR (pid = 0 AND kods NOT LIKE '(%')");
    QTest::newRow("diagnosis codes fit a check-up") << QStringLiteral(
        "SELECT COUNT(*) FROM diagnozes WHERE kods NOT LIKE '(%' AND (length(kods) > 5 OR kods = '')");
    // A row has an empty code exactly when it has children; a leaf's code is at most six
    // characters and carries positive points.
    QTest::newRow("manipulation groups have no code, leaves have points")
        << QStringLiteral("SELECT COUNT(*) FROM manipulacijas m WHERE (kods = '') <> EXISTS (SELECT 1 FROM "
                          "manipulacijas c WHERE c.pid = m.id)"
                          " OR (kods <> '' AND (punkti IS NULL OR punkti <= 0 OR length(kods) > 6))");
    // Gives 3 minus the number found, so it is zero only when all three codes exist.
    QTest::newRow("family-doctor specialities")
        << QStringLiteral("SELECT 3 - COUNT(*) FROM specialitates WHERE kods IN ('P02', 'P021', 'P027')");
    // An empty table counts as one violation; otherwise each insurer whose code is missing, empty
    // or over ten characters counts.
    QTest::newRow("insurers with codes") << QStringLiteral(
        "SELECT CASE WHEN COUNT(*) > 0 THEN SUM(kods IS NULL OR kods = '' OR length(kods) > 10) ELSE 1 END FROM "
        "apdrosinasana");
    QTest::newRow("territory codes have six digits")
        << QStringLiteral("SELECT COUNT(*) FROM pagasti WHERE kods NOT GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]'");
    // Each part is 1 when there are no top-level rows or no child rows, so the sum is zero only
    // when both kinds exist.
    QTest::newRow("territories under a parent") << QStringLiteral(
        "SELECT (SELECT COUNT(*) = 0 FROM pagasti WHERE pid = 0) + (SELECT COUNT(*) = 0 FROM pagasti WHERE pid <> 0)");
}

void SchemaTest::referenceClassifiers()
{
    QFETCH(QString, violations);
    const QString file = programFile("dati.mdb");
    QVERIFY2(QFile::exists(file), qPrintable(file));
    const QVariant count = SchemaFixtures::scalar(file, violations);
    // An invalid variant means the query itself failed, which must not pass as zero violations.
    QVERIFY2(count.isValid(), "the query failed");
    QCOMPARE(count.toInt(), 0);
}

void SchemaTest::referenceTextIsLatvian()
{
    const QString file = programFile("dati.mdb");
    // Compares stored text with literals holding Latvian letters, so text read back wrongly from
    // the reference database fails.
    QCOMPARE(SchemaFixtures::scalar(file, QStringLiteral("SELECT diag FROM diagnozes WHERE kods = 'J00'")).toString(),
        QStringLiteral("Akūts nazofaringīts (iesnas)"));
    QCOMPARE(SchemaFixtures::scalar(file, QStringLiteral("SELECT teritorija FROM pagasti WHERE kods = '800870'"))
                 .toString(),
        QStringLiteral("Ķekavas pagasts"));
}

ORDIVALE_TEST(SchemaTest)
#include "tst_schema.moc"

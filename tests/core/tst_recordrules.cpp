/*
 * Tests the patient-record rules and helpers from datamodRules: deleting a patient's records,
 * hotkey checks, parsing disk numbers, payment totals kept in cents, and record-count captions.
 * init builds a fresh RecordsDatabase file in a new temporary folder before each test function,
 * and cleanup drops it again. The deletion tests fill that file through RecordsDatabase and then
 * count rows with it. The other tests call the pure helpers directly, mostly from QTest data
 * tables.
 */
#include "core/data/datamodRules.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TTransaction.h"
#include "testsupport/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace RecordRulesFixture {

// A practice database with every table that holds a patient's records.
class RecordsDatabase {
public:
    // Builds the schema in one transaction. It makes a patient table, one table per entry of
    // PatientRecordTables with a Pacid column, and sktalons_manip, which reaches a patient only
    // through a coupon's Sktid.
    explicit RecordsDatabase(const QString& path)
    {
        // Opening with WriteOnly truncates or creates the file, so DBQ always names an existing,
        // empty file before any SQL runs.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        hdbc.Attributes = QStringList({"DBQ=" + path});
        TTransaction transaction(&hdbc);
        exec("CREATE TABLE patient (Pacid INTEGER PRIMARY KEY AUTOINCREMENT, Last VARCHAR(30))");
        for (const QString& table : PatientRecordTables()) {
            // sktalons is keyed by Sktid because sktalons_manip joins on that column; every other
            // record table uses Id.
            const QString key = table == "sktalons" ? "Sktid" : "Id";
            exec(QString("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER)").arg(table, key));
        }
        exec("CREATE TABLE sktalons_manip (Id INTEGER PRIMARY KEY AUTOINCREMENT, Sktid INTEGER, "
             "Kods VARCHAR(7))");
        transaction.Commit();
    }

    void exec(const QString& sql, const QVariantList& values = {}) { run(sql, values); }
    // Returns the first column of the first row, or -1 when the query yields no row. Callers use
    // it both for count(*) and for max(Pacid).
    int count(const QString& sql, const QVariantList& values = {})
    {
        auto stmt = run(sql, values);
        return stmt->Fetch() ? stmt->ColInteger(1) : -1;
    }
    // Binds values positionally from 1 in list order and executes at once. The caller owns the
    // returned statement and can still fetch from it.
    std::unique_ptr<THstmt> run(const QString& sql, const QVariantList& values)
    {
        auto stmt = std::make_unique<THstmt>(&hdbc);
        stmt->SetSQL(sql);
        for (int i = 0; i < values.size(); ++i)
            stmt->BindParam(i + 1, values[i]);
        stmt->Execute();
        return stmt;
    }

    // A patient with two rows in every record table and two manipulations
    // on each of its coupons.
    int addPatientWithRecords(const QString& last)
    {
        // The patient row, its record rows and the coupon manipulations commit together or not at
        // all.
        TTransaction transaction(&hdbc);
        exec("INSERT INTO patient (Last) VALUES (?)", {last});
        // The new patient has the highest Pacid, so max(Pacid) reads back the id just assigned.
        const int pacid = count("SELECT max(Pacid) FROM patient");
        for (const QString& table : PatientRecordTables()) {
            for (int i = 0; i < 2; ++i)
                exec(QString("INSERT INTO %1 (Pacid) VALUES (?)").arg(table), {pacid});
        }
        // Each of these INSERT…SELECTs adds one row per coupon of this patient. With two coupons,
        // the two statements give four manipulations.
        exec("INSERT INTO sktalons_manip (Sktid, Kods) SELECT Sktid, 'A' FROM sktalons WHERE Pacid = ?", {pacid});
        exec("INSERT INTO sktalons_manip (Sktid, Kods) SELECT Sktid, 'B' FROM sktalons WHERE Pacid = ?", {pacid});
        transaction.Commit();
        return pacid;
    }

    // Rows of the patient in every table, the coupon manipulations included.
    int rowsOf(int pacid)
    {
        // For n record tables, a full patient yields 1 + 2n + 4 rows: the patient, two rows per
        // table and four manipulations.
        int total = count("SELECT count(*) FROM patient WHERE Pacid = ?", {pacid});
        for (const QString& table : PatientRecordTables())
            total += count(QString("SELECT count(*) FROM %1 WHERE Pacid = ?").arg(table), {pacid});
        // Manipulations have no Pacid, so they are counted through their coupon.
        total += count("SELECT count(*) FROM sktalons_manip m JOIN sktalons s ON s.Sktid = m.Sktid "
                       "WHERE s.Pacid = ?",
            {pacid});
        return total;
    }

    // Public so the tests can hand the same connection to DeletePatientRecords.
    THdbc hdbc;
};

} // namespace RecordRulesFixture

using RecordRulesFixture::RecordsDatabase;

class RecordRulesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void patientDeleteRemovesEveryRecord();
    void failedPatientDeleteDeletesNothing();
    void hotkeyValidation_data();
    void hotkeyValidation();
    void diskNumberFitsItsColumn_data();
    void diskNumberFitsItsColumn();
    void paymentTotalsFollowEdits();
    void paymentTotalsStayExactToTheCent();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, and reset first in cleanup, so the database is closed before its
    // folder is removed.
    std::unique_ptr<RecordsDatabase> m_db;
};

void RecordRulesTest::init()
{
    // Runs before each test function, so no test sees rows left by another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<RecordsDatabase>(m_dir->filePath("tervix.mdb"));
}

void RecordRulesTest::cleanup()
{
    m_db.reset();
    m_dir.reset();
}

void RecordRulesTest::patientDeleteRemovesEveryRecord()
{
    const int kept = m_db->addPatientWithRecords("Ozols");
    // A second patient is needed to show that the delete is limited to one Pacid.
    const int deleted = m_db->addPatientWithRecords("Bērziņš");
    const int keptRows = m_db->rowsOf(kept);
    QCOMPARE(keptRows, 1 + 2 * int(PatientRecordTables().size()) + 4);

    DeletePatientRecords(&m_db->hdbc, deleted, true);

    QCOMPARE(m_db->rowsOf(deleted), 0);
    // Only the kept patient's four manipulations remain, so the deleted patient's coupon
    // manipulations went as well.
    QCOMPARE(m_db->count("SELECT count(*) FROM sktalons_manip"), 4);
    QCOMPARE(m_db->rowsOf(kept), keptRows);
}

void RecordRulesTest::failedPatientDeleteDeletesNothing()
{
    const int pacid = m_db->addPatientWithRecords("Kalniņa");
    const int before = m_db->rowsOf(pacid);
    // A table late in the order refuses the delete.
    m_db->exec("CREATE TRIGGER refuse BEFORE DELETE ON izzina BEGIN SELECT RAISE(ABORT, 'locked'); END");

    // The trigger makes the delete throw EODBC part-way through the tables.
    QVERIFY_THROWS_EXCEPTION(EODBC, DeletePatientRecords(&m_db->hdbc, pacid, true));
    // An unchanged count shows that the deletes before the refused table were undone too.
    QCOMPARE(m_db->rowsOf(pacid), before);
}

void RecordRulesTest::hotkeyValidation_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");

    // The cases pass with either Ctrl or Ctrl+Alt, or with Alt plus Shift. Alt alone, Shift alone,
    // None and blanks are refused, as are Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+F. Surrounding blanks in
    // the key are ignored.
    const int accepted = int(HotkeyCheck::Accepted);
    const int refused = int(HotkeyCheck::KeyRefused);
    QTest::newRow("Ctrl+A") << "Ctrl+A"
                            << "Sūdzības" << accepted;
    QTest::newRow("Ctrl+Shift+A") << "Ctrl+Shift+A"
                                  << "x" << accepted;
    QTest::newRow("Ctrl+Alt+Shift+Z") << "Ctrl+Alt+Shift+Z"
                                      << "x" << accepted;
    QTest::newRow("Shift+Alt+1") << "Shift+Alt+1"
                                 << "x" << accepted;
    QTest::newRow("Ctrl+F5") << " Ctrl+F5 "
                             << "x" << accepted;
    QTest::newRow("Shift+A") << "Shift+A"
                             << "x" << refused;
    QTest::newRow("Alt+5") << "Alt+5"
                           << "x" << refused;
    QTest::newRow("Alt+F4") << "Alt+F4"
                            << "x" << refused;
    QTest::newRow("Ctrl+C") << "Ctrl+C"
                            << "x" << refused;
    QTest::newRow("Ctrl+X") << "Ctrl+X"
                            << "x" << refused;
    QTest::newRow("Ctrl+V") << "Ctrl+V"
                            << "x" << refused;
    QTest::newRow("Ctrl+F") << "Ctrl+F"
                            << "x" << refused;
    QTest::newRow("None") << "None"
                          << "x" << refused;
    QTest::newRow("Ctrl+None") << "Ctrl+None"
                               << "x" << refused;
    QTest::newRow("empty") << "  "
                           << "x" << refused;
    // Text made only of blanks counts as empty.
    QTest::newRow("blank text") << "Ctrl+A"
                                << "   " << int(HotkeyCheck::TextEmpty);
    // The key is checked before the text: a refused key with empty text reports KeyRefused, not
    // TextEmpty.
    QTest::newRow("refused key before blank text") << "Shift+A"
                                                   << "" << refused;
}

void RecordRulesTest::hotkeyValidation()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, check);
    QCOMPARE(int(CheckHotkey(key, text)), check);
}

void RecordRulesTest::diskNumberFitsItsColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("disk");
    // Blanks around the digits are ignored. Anything not a number in 0..maximum gives 0, e.g.
    // 32767 passes CheckupDiskMaximum while 32768 does not, and 255 passes SurgeryDiskMaximum
    // while 256 does not.
    QTest::newRow("number") << "12" << CheckupDiskMaximum << 12;
    QTest::newRow("blanks") << " 7 " << SurgeryDiskMaximum << 7;
    QTest::newRow("not a number") << "A" << CheckupDiskMaximum << 0;
    QTest::newRow("empty") << "" << CheckupDiskMaximum << 0;
    QTest::newRow("largest small integer") << "32767" << CheckupDiskMaximum << 32767;
    QTest::newRow("beyond a small integer") << "32768" << CheckupDiskMaximum << 0;
    QTest::newRow("largest byte") << "255" << SurgeryDiskMaximum << 255;
    QTest::newRow("beyond a byte") << "256" << SurgeryDiskMaximum << 0;
    QTest::newRow("negative") << "-1" << SurgeryDiskMaximum << 0;
    QTest::newRow("huge") << "99999999999" << CheckupDiskMaximum << 0;
}

void RecordRulesTest::diskNumberFitsItsColumn()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(int, disk);
    QCOMPARE(DiskNumberFromText(text, maximum), disk);
}

void RecordRulesTest::paymentTotalsFollowEdits()
{
    // Two rows: 25.00/25.00 and 10.50/5.00, the page's totals computed.
    PaymentTotals totals;
    // Totals are in cents: 2500 + 1050 = 3550 charged and 2500 + 500 = 3000 paid.
    totals.TotalCharge = 3550;
    totals.TotalPaid = 3000;

    // A new row: charge 0 to 10 sets paid to 10; both totals rise by 10.
    totals.RowEntered(0, 0);
    totals.RowChanged(1000, 1000);
    QCOMPARE(totals.TotalCharge, 4550);
    QCOMPARE(totals.TotalPaid, 4000);
    // Then paid down to 4: the paid total falls by 6.
    totals.RowChanged(1000, 400);
    QCOMPARE(totals.TotalPaid, 3400);
    QCOMPARE(totals.Balance(), -1150);

    // Another row entered and deleted.
    totals.RowEntered(1050, 500);
    totals.RowDeleted(1050, 500);
    QCOMPARE(totals.TotalCharge, 3500);
    QCOMPARE(totals.TotalPaid, 2900);
}

void RecordRulesTest::paymentTotalsStayExactToTheCent()
{
    // The amount is rounded to whole cents: 19.99 × 100 is slightly below 1999 in floating point,
    // so truncation would give 1998. Empty and unparsable values give 0.
    QCOMPARE(MoneyCents(QVariant(0.1)), 10);
    QCOMPARE(MoneyCents(QVariant(19.99)), 1999);
    QCOMPARE(MoneyCents(QVariant(QString("1234567.89"))), 123456789);
    QCOMPARE(MoneyCents(QVariant()), 0);
    QCOMPARE(MoneyCents(QVariant(QString("abc"))), 0);

    // A 32-bit float drifts over many small amounts; cents do not.
    PaymentTotals totals;
    totals.TotalCharge = MoneyCents(QVariant(100000.00));
    for (int i = 0; i < 1000; ++i) {
        totals.RowEntered(0, 0);
        totals.RowChanged(MoneyCents(QVariant(0.07)), MoneyCents(QVariant(0.07)));
    }
    // 1000 rows of 7 cents add exactly 7000, so the charge is 10000000 + 7000.
    QCOMPARE(totals.TotalCharge, 10007000);
    QCOMPARE(totals.TotalPaid, 7000);
    // A zero count leaves the caption bare; otherwise " (count)" is appended.
    QCOMPARE(RecordCountCaption("Apskate", 0), QString("Apskate"));
    QCOMPARE(RecordCountCaption("Apskate", 21), QString("Apskate (21)"));
}

ORDIVALE_TEST(RecordRulesTest)
#include "tst_recordrules.moc"

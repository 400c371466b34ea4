/*
 * Tests the data module's record rules: what happens when rows of the patient, check-up,
 * manipulation, payment, vaccination, hotkey and anamnesis data sets are appended, edited, posted,
 * cancelled or deleted. Each test gets a new practice database, seeds rows with plain SQL, opens
 * the patients through the practice module and then calls the data set methods on TDM1. The module
 * asks the window for answers through a ScriptedModuleHost, which the tests fill with lambdas.
 * Results are read back from the database, from the module's counters and totals, and from its
 * signals through QSignalSpy. SQLite triggers that raise ABORT stand in for a database refusal, so
 * that EODBC is thrown and the tests can check that nothing was half done.
 */
#include "core/data/PatientDeleted.h"
#include "core/data/datamod.h"
#include "core/data/datamodRules.h"
#include "platform/db/EODBC.h"
#include "support/PracticeModule.h"
#include "support/ScriptedModuleHost.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using TestSupport::ScriptedMessages;

// The data module's rules on the record pages' data sets, on a practice
// database made from the program's template.
class RecordEventsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newPatient_data();
    void newPatient();
    void failedPatientPostKeepsTheCount();
    void patientDeleteRemovesEveryRecord();
    void failedPatientDeleteKeepsEverything();
    void patientEditStartsFromTheStoredRow();
    void patientEditRefusedWhenThePatientIsGone();
    void patientSaveRefusedWhenThePatientWentWhileEdited();
    void patientHeaderAndRecordCounts_data();
    void patientHeaderAndRecordCounts();
    void newCheckupOrManipulation_data();
    void newCheckupOrManipulation();
    void deletingTheLastCheckupDisablesItsControls();
    void paymentTotalsFollowEdits_data();
    void paymentTotalsFollowEdits();
    void paymentDeleteLowersTheTotals();
    void vaccineTypeDefault_data();
    void vaccineTypeDefault();
    void hotkeyRowChecks_data();
    void hotkeyRowChecks();
    void anamnesisIsWrittenUnderItsPatient();

private:
    // Created in init and destroyed in cleanup, so each test runs on its own database.
    std::unique_ptr<PracticeModule> m_practice;
};

namespace {

// One row of a record table for the patient (a coupon needs its number).
void addRecord(PracticeModule& practice, const QString& table, int pacid)
{
    // The coupon number is simply the patient id as text, which gives each patient a distinct
    // number.
    if (table == "sktalons")
        practice.exec("INSERT INTO sktalons (Pacid, Talnr) VALUES (?, ?)", {pacid, QString::number(pacid)});
    else
        practice.exec(QString("INSERT INTO %1 (Pacid) VALUES (?)").arg(table), {pacid});
}

const QString Doctor = "010101-20001";

// The window's answers to the module, given once per test.
ScriptedModuleHost& hostOf(TDM1& dm)
{
    // One host object is shared by all tests. It is reset and attached whenever the module does
    // not point at it yet, so answers set later in the same test add to the earlier ones instead
    // of wiping them.
    static ScriptedModuleHost host;
    if (dm.Host() != &host) {
        host = ScriptedModuleHost();
        dm.SetHost(&host);
    }
    return host;
}

// The new-patient answers the main window would give.
void askWith(TDM1& dm, bool listShown, std::optional<TDM1::NewPatient> answer, int* asked = nullptr)
{
    ScriptedModuleHost& host = hostOf(dm);
    host.ListShown = [listShown] { return listShown; };
    // Counts the dialog calls, so a test can check that the dialog was not asked at all when the
    // list is hidden.
    host.NewPatient = [answer, asked] {
        if (asked)
            ++*asked;
        return answer;
    };
}

} // namespace

void RecordEventsTest::init()
{
    m_practice = std::make_unique<PracticeModule>();
}

void RecordEventsTest::cleanup()
{
    m_practice.reset();
}

void RecordEventsTest::newPatient_data()
{
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("dialogOk");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("speciality");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("doctorCode");

    // Birth dates in the data are read from the code's first six digits: 150385 gives 15 March
    // 1985.
    QTest::newRow("family doctor P021") << true << true << "150385-12346" << true << "P021" << true
                                        << QDate(1985, 3, 15) << Doctor;
    QTest::newRow("paediatrician P027") << true << true << "290200-20009" << false << "P027" << true
                                        << QDate(2000, 2, 29) << Doctor;
    // A speciality other than P021 or P027 stores no doctor code on the new patient.
    QTest::newRow("other speciality") << true << true << "150385-12346" << false << "P10" << true << QDate(1985, 3, 15)
                                      << QString();
    // Day 32 is no date, so the patient is added with an empty birth date.
    QTest::newRow("code without a birth date")
        << true << true << "320185-12345" << true << "P02" << true << QDate() << Doctor;
    QTest::newRow("dialog cancelled") << true << false << "150385-12346" << true << "P02" << false << QDate()
                                      << QString();
    // With the list hidden the dialog is never shown and nothing is appended.
    QTest::newRow("not on the patient list")
        << false << true << "150385-12346" << true << "P02" << false << QDate() << QString();
}

void RecordEventsTest::newPatient()
{
    QFETCH(bool, listShown);
    QFETCH(bool, dialogOk);
    QFETCH(QString, code);
    QFETCH(bool, male);
    QFETCH(QString, speciality);
    QFETCH(bool, added);
    QFETCH(QDate, birth);
    QFETCH(QString, doctorCode);

    TDM1& dm = m_practice->dm();
    m_practice->setDoctorSpeciality(speciality);
    // The doctor's own code, which is copied to the patient only for the specialities that take
    // it.
    TestSupport::setUserSetting("\\Info", "Socsec", Doctor);
    m_practice->addPatient("Ābele");
    m_practice->openPatients();
    QCOMPARE(dm.KnownPatientCount, 1);

    int asked = 0;
    std::optional<TDM1::NewPatient> answer;
    if (dialogOk)
        answer = TDM1::NewPatient{"Zariņa", "Ilze", code, male};
    askWith(dm, listShown, answer, &asked);
    QSignalSpy started(&dm, &TDM1::newRecordStarted);
    QSignalSpy countChanged(&dm, &TDM1::patientCountChanged);

    QCOMPARE(dm.setPatient->Append(), added);
    // The dialog is asked exactly once whenever the list is shown, even when the user then
    // cancels.
    QCOMPARE(asked, listShown ? 1 : 0);
    if (!added) {
        QCOMPARE(dm.setPatient->State(), dsBrowse);
        QCOMPARE(dm.KnownPatientCount, 1);
        QCOMPARE(m_practice->count("SELECT count(*) FROM patient"), 1);
        QCOMPARE(started.count(), 0);
        return;
    }
    QCOMPARE(started.count(), 1);
    QCOMPARE(dm.setPatient->State(), dsInsert);
    // Nothing is counted before the row is in the database.
    QCOMPARE(dm.KnownPatientCount, 1);
    QVERIFY(dm.setPatient->Post());
    QCOMPARE(dm.KnownPatientCount, 2);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(dm.setPatient->FieldByName("Last")->AsString(), QString("Zariņa"));

    // count() reads the first column as an integer, so here it fetches the new patient's id.
    const int pacid = m_practice->count("SELECT Pacid FROM patient WHERE Last = ?", {"Zariņa"});
    QCOMPARE(m_practice->scalar("SELECT Socsec FROM patient WHERE Pacid = ?", {pacid}).toString(), code);
    QCOMPARE(m_practice->scalar("SELECT Sex FROM patient WHERE Pacid = ?", {pacid}).toString(),
        male ? QString("vīr") : QString("siev"));
    QCOMPARE(m_practice->scalar("SELECT Paa_pcode FROM patient WHERE Pacid = ?", {pacid}).toString(), doctorCode);
    const QVariant dat = m_practice->scalar("SELECT Dat FROM patient WHERE Pacid = ?", {pacid});
    // A birth date is stored only when the code gives a valid one; otherwise the column stays
    // NULL.
    QCOMPARE(dat.isNull(), !birth.isValid());
    if (birth.isValid())
        QCOMPARE(dat.toString().left(10), birth.toString("yyyy-MM-dd"));
}

void RecordEventsTest::failedPatientPostKeepsTheCount()
{
    TDM1& dm = m_practice->dm();
    // Every insert into patient aborts, so the Post below has to fail at the database.
    m_practice->exec("CREATE TRIGGER refuse_patient BEFORE INSERT ON patient "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    m_practice->openPatients();
    askWith(dm, true, TDM1::NewPatient{"Kalniņš", "Ivars", "150385-12346", true});
    QVERIFY(dm.setPatient->Append());
    QVERIFY_THROWS_EXCEPTION(EODBC, dm.setPatient->Post());
    // The count is raised only after a successful insert, so a refused one leaves it at 0.
    QCOMPARE(dm.KnownPatientCount, 0);
}

void RecordEventsTest::patientDeleteRemovesEveryRecord()
{
    TDM1& dm = m_practice->dm();
    const int kept = m_practice->addPatient("Bērziņš");
    const int gone = m_practice->addPatient("Ozola");
    for (const int pacid : {kept, gone}) {
        for (const QString& table : PatientRecordTables())
            addRecord(*m_practice, table, pacid);
        // Links a manipulation row to the patient's coupon through Sktid, so the delete must also
        // clear rows that carry no Pacid of their own.
        m_practice->exec("INSERT INTO sktalons_manip (Sktid, Kods, Skaits) "
                         "SELECT Sktid, 'A1', 1 FROM sktalons WHERE Pacid = ?",
            {pacid});
    }
    m_practice->openPatients(gone);
    QSignalSpy countChanged(&dm, &TDM1::patientCountChanged);
    QVERIFY(dm.setPatient->Delete());

    QCOMPARE(dm.KnownPatientCount, 1);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM patient WHERE Pacid = ?", {gone}), 0);
    for (const QString& table : PatientRecordTables()) {
        QVERIFY2(m_practice->count(QString("SELECT count(*) FROM %1 WHERE Pacid = ?").arg(table), {gone}) == 0,
            qPrintable(table));
        QVERIFY2(m_practice->count(QString("SELECT count(*) FROM %1 WHERE Pacid = ?").arg(table), {kept}) == 1,
            qPrintable(table));
    }
    // Only the kept patient's manipulation row is left, so the gone patient's row went together
    // with its coupon.
    QCOMPARE(m_practice->count("SELECT count(*) FROM sktalons_manip"), 1);
    // After the delete the data set moves to the remaining patient.
    QCOMPARE(dm.setPatient->FieldByName("Pacid")->AsInteger(), kept);
}

void RecordEventsTest::failedPatientDeleteKeepsEverything()
{
    TDM1& dm = m_practice->dm();
    const int pacid = m_practice->addPatient("Ozola");
    for (const QString& table : PatientRecordTables())
        addRecord(*m_practice, table, pacid);
    // A table late in the order refuses: the earlier ones stay whole too.
    m_practice->exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON medizzina "
                     "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    m_practice->openPatients(pacid);

    QVERIFY_THROWS_EXCEPTION(EODBC, dm.setPatient->Delete());
    QCOMPARE(dm.KnownPatientCount, 1);
    // The data set still holds the patient row after the failure.
    QCOMPARE(dm.setPatient->RowCount(), 1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM patient"), 1);
    for (const QString& table : PatientRecordTables())
        QVERIFY2(m_practice->count(QString("SELECT count(*) FROM %1").arg(table)) == 1, qPrintable(table));
}

void RecordEventsTest::patientEditStartsFromTheStoredRow()
{
    TDM1& dm = m_practice->dm();
    const int pacid = m_practice->addPatient("Liepa");
    m_practice->openPatients(pacid);
    QCOMPARE(dm.setPatient->FieldByName("Address")->AsString(), QString());
    // Changed behind the open data set, so the old Address is still in memory until Edit runs.
    m_practice->exec("UPDATE patient SET Address = 'Rīga, Brīvības 1' WHERE Pacid = ?", {pacid});

    QVERIFY(dm.setPatient->Edit());
    // Edit reads the row again from the database, so the newer address is kept and the Post does
    // not overwrite it with the old one.
    QCOMPARE(dm.setPatient->FieldByName("Address")->AsString(), QString("Rīga, Brīvības 1"));
    dm.setPatient->FieldByName("Phone")->SetValue("29123456");
    QVERIFY(dm.setPatient->Post());
    QCOMPARE(m_practice->scalar("SELECT Address || ' ' || Phone FROM patient WHERE Pacid = ?", {pacid}).toString(),
        QString("Rīga, Brīvības 1 29123456"));
}

void RecordEventsTest::patientEditRefusedWhenThePatientIsGone()
{
    TDM1& dm = m_practice->dm();
    m_practice->addPatient("Avotiņa");
    const int gone = m_practice->addPatient("Bērziņa");
    m_practice->openPatients(gone);
    m_practice->exec("DELETE FROM patient WHERE Pacid = ?", {gone});

    // The edit is refused and reported while the list still stands on her
    // (the main window then reads the list again): no other patient's row
    // takes the edit meant for the one that went.
    QVERIFY_THROWS_EXCEPTION(EPatientDeleted, dm.setPatient->Edit());
    // The refused edit leaves the data set in browse mode on the deleted patient's row.
    QCOMPARE(dm.setPatient->State(), dsBrowse);
    QCOMPARE(dm.setPatient->FieldByName("Pacid")->AsInteger(), gone);
}

void RecordEventsTest::patientSaveRefusedWhenThePatientWentWhileEdited()
{
    TDM1& dm = m_practice->dm();
    m_practice->addPatient("Avotiņa");
    const int gone = m_practice->addPatient("Bērziņa");
    m_practice->openPatients(gone);

    QVERIFY(dm.setPatient->Edit());
    m_practice->exec("DELETE FROM patient WHERE Pacid = ?", {gone});
    dm.setPatient->FieldByName("Address")->SetValue("Rīga");
    QVERIFY_THROWS_EXCEPTION(EPatientDeleted, dm.setPatient->Post());
    QCOMPARE(dm.setPatient->FieldByName("Pacid")->AsInteger(), gone);
    // No row got the address, so neither the gone patient nor the other one was written.
    QCOMPARE(m_practice->count("SELECT count(*) FROM patient WHERE Address IS NOT NULL"), 0);
}

void RecordEventsTest::patientHeaderAndRecordCounts_data()
{
    QTest::addColumn<bool>("countsTicked");
    QTest::addColumn<QStringList>("captions");
    // Each caption is the page index and text, with the record count in brackets only when it is
    // not zero: two check-ups and one referral for the second patient, and no manipulations.
    QTest::newRow("counts shown") << true << QStringList{"3:Apskate (2)", "4:Manipulācija", "8:Nosūtījums (1)"};
    // With the setting off, no caption signal is sent at all.
    QTest::newRow("counts switched off") << false << QStringList{};
}

void RecordEventsTest::patientHeaderAndRecordCounts()
{
    QFETCH(bool, countsTicked);
    QFETCH(QStringList, captions);
    TDM1& dm = m_practice->dm();
    TestSupport::setUserSetting("", "CheckPatientSubRecCount", countsTicked);
    const int first = m_practice->addPatient("Apine");
    const int second = m_practice->addPatient("Briedis");
    // Forty years back from today, so the header's age text is exactly "40".
    const QDate birth = QDate::currentDate().addYears(-40);
    m_practice->exec("UPDATE patient SET Dat = ?, Ishistory = 1 WHERE Pacid = ?", {birth, second});
    // The first patient's check-up must not count towards the second's total of two.
    m_practice->exec("INSERT INTO checkup (Pacid, Checknr) VALUES (?, 1), (?, 2), (?, 1)", {second, second, first});
    m_practice->exec("INSERT INTO nosutijums (Pacid) VALUES (?)", {second});
    hostOf(dm).Pages = [] {
        return QList<TDM1::CountedPage>{{3, "checkup", "Apskate"}, {4, "surgery", "Manipulācija"},
            {8, "nosutijums", "Nosūtījums"}};
    };
    m_practice->openPatients(first);

    QSignalSpy header(&dm, &TDM1::patientHeaderChanged);
    QSignalSpy caption(&dm, &TDM1::pageCaptionChanged);
    QVERIFY(dm.setPatient->Locate("Pacid", second));
    QCOMPARE(header.count(), 1);
    QCOMPARE(header.at(0).at(0).toString(), QString("40"));
    // The second header argument comes out true for this patient, whose Ishistory was set to 1.
    QCOMPARE(header.at(0).at(1).toBool(), true);
    QStringList shown;
    for (const QList<QVariant>& args : caption)
        shown.append(args.at(0).toString() + ':' + args.at(1).toString());
    QCOMPARE(shown, captions);

    // A changed birth date rewrites the age at once.
    QVERIFY(dm.setPatient->Edit());
    // The age follows the field at once, before any Post.
    dm.setPatient->FieldByName("Dat")->SetValue(QDate::currentDate().addYears(-7));
    QCOMPARE(header.last().at(0).toString(), QString("7"));
}

void RecordEventsTest::newCheckupOrManipulation_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("numberColumn");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("diskSetting");
    QTest::addColumn<bool>("diskEditFocused");
    QTest::addColumn<int>("number");
    QTest::addColumn<QVariant>("disk");

    QTest::newRow("first check-up") << "checkup"
                                    << "Checknr" << QList<int>{} << "12" << false << 1 << QVariant(12);
    // The next number is the patient's highest plus one: 2 + 1 = 3, and a gap left by a deleted
    // row is not reused.
    QTest::newRow("check-up after 1, 2 of which 3 was deleted")
        << "checkup"
        << "Checknr" << QList<int>{1, 2} << "0" << false << 3 << QVariant(0);
    // A setting that is not a number gives a disk of 0.
    QTest::newRow("check-up, disk setting no number")
        << "checkup"
        << "Checknr" << QList<int>{4} << "abc" << false << 5 << QVariant(0);
    // While the user is typing in the disk editor the field is left NULL, so the editor's text is
    // not overwritten.
    QTest::newRow("check-up, disk being typed") << "checkup"
                                                << "Checknr" << QList<int>{} << "12" << true << 1 << QVariant();
    QTest::newRow("manipulation") << "surgery"
                                  << "Sunr" << QList<int>{7} << "200" << false << 8 << QVariant(200);
    // A setting of 300 does not fit the manipulation's disk column and gives 0; 200 is kept.
    QTest::newRow("manipulation, disk beyond its column")
        << "surgery"
        << "Sunr" << QList<int>{} << "300" << false << 1 << QVariant(0);
}

void RecordEventsTest::newCheckupOrManipulation()
{
    QFETCH(QString, table);
    QFETCH(QString, numberColumn);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, diskSetting);
    QFETCH(bool, diskEditFocused);
    QFETCH(int, number);
    QFETCH(QVariant, disk);

    TDM1& dm = m_practice->dm();
    const int other = m_practice->addPatient("Cits");
    const int pacid = m_practice->addPatient("Dārziņa");
    // Another patient's number 40 checks that numbering is per patient and not table-wide.
    m_practice->exec(QString("INSERT INTO %1 (Pacid, %2) VALUES (?, 40)").arg(table, numberColumn), {other});
    for (const int n : numbers)
        m_practice->exec(QString("INSERT INTO %1 (Pacid, %2) VALUES (?, ?)").arg(table, numberColumn), {pacid, n});
    TestSupport::setUserSetting("", "Disk", diskSetting);
    TOEDataSet* set = table == "checkup" ? dm.setCheckup : dm.setSurgery;
    // Reports the disk editor as focused only for the data set under test, and only in the rows
    // that ask for it.
    hostOf(dm).DiskFocused = [set, diskEditFocused](const TOEDataSet* ds) { return ds == set && diskEditFocused; };
    m_practice->openPatients(pacid);
    set->Open();

    QSignalSpy enabled(&dm, &TDM1::recordControlsEnabled);
    QVERIFY(set->Append());
    QCOMPARE(enabled.count(), 1);
    // The second argument is the enabled flag; appending to the set turns its controls on.
    QCOMPARE(enabled.at(0).at(1).toBool(), true);
    QCOMPARE(set->FieldByName("Dat")->AsDate(), QDate::currentDate());
    QCOMPARE(set->FieldByName(numberColumn)->AsInteger(), number);
    QCOMPARE(set->FieldByName("Pacid")->AsInteger(), pacid);
    QCOMPARE(set->FieldByName("Disk")->IsNull(), disk.isNull());
    if (!disk.isNull())
        QCOMPARE(set->FieldByName("Disk")->AsInteger(), disk.toInt());
    QVERIFY(set->Post());
    QCOMPARE(m_practice->count(QString("SELECT max(%1) FROM %2 WHERE Pacid = ?").arg(numberColumn, table), {pacid}),
        number);
}

void RecordEventsTest::deletingTheLastCheckupDisablesItsControls()
{
    TDM1& dm = m_practice->dm();
    const int pacid = m_practice->addPatient("Egle");
    m_practice->exec("INSERT INTO checkup (Pacid, Checknr) VALUES (?, 1), (?, 2)", {pacid, pacid});
    m_practice->openPatients(pacid);
    dm.setCheckup->Open();

    QSignalSpy enabled(&dm, &TDM1::recordControlsEnabled);
    QSignalSpy scrolled(&dm, &TDM1::recordScrolled);
    QVERIFY(dm.setCheckup->Delete());
    // One check-up is left after the first delete, so the controls stay on and only a scroll is
    // signalled.
    QCOMPARE(enabled.count(), 0);
    QVERIFY(scrolled.count() >= 1);
    QVERIFY(dm.setCheckup->Delete());
    // Deleting the last row sends a single signal carrying the data set and false.
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).value<TOEDataSet*>(), dm.setCheckup);
    QCOMPARE(enabled.at(0).at(1).toBool(), false);
}

void RecordEventsTest::paymentTotalsFollowEdits_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<qint64>("totalCharge");
    QTest::addColumn<qint64>("totalPaid");

    // The page loaded one row: charge 5.00, paid 5.00.
    QTest::newRow("edited row posted") << false << false << qint64(1000) << qint64(400);
    QTest::newRow("edited row cancelled") << false << true << qint64(500) << qint64(500);
    // A new row adds to the loaded one: 500 + 1000 = 1500 charged and 500 + 400 = 900 paid.
    QTest::newRow("new row posted") << true << false << qint64(1500) << qint64(900);
    QTest::newRow("new row cancelled") << true << true << qint64(500) << qint64(500);
}

void RecordEventsTest::paymentTotalsFollowEdits()
{
    QFETCH(bool, newRow);
    QFETCH(bool, cancel);
    QFETCH(qint64, totalCharge);
    QFETCH(qint64, totalPaid);

    TDM1& dm = m_practice->dm();
    const int pacid = m_practice->addPatient("Gulbis");
    m_practice->exec("INSERT INTO accounting (Pacid, Accnr, Charge, Paid) VALUES (?, 1, 5, 5)", {pacid});
    m_practice->openPatients(pacid);
    dm.setAccounting->Open();
    // Seeds the totals and marks the loaded row as entered with 5.00 / 5.00, so the edits below
    // can take that row's old amounts out of the totals.
    dm.Payments = PaymentTotals{500, 500, 0, 0};
    dm.Payments.RowEntered(500, 500);

    QSignalSpy labels(&dm, &TDM1::paymentTotalsChanged);
    if (newRow) {
        QVERIFY(dm.setAccounting->Append());
        // The new payment takes the next number after 1 and today's date.
        QCOMPARE(dm.setAccounting->FieldByName("Accnr")->AsInteger(), 2);
        QCOMPARE(dm.setAccounting->FieldByName("Dat")->AsDate(), QDate::currentDate());
    } else {
        QVERIFY(dm.setAccounting->Edit());
    }
    // The charge is taken as paid; then the paid amount is changed.
    dm.setAccounting->FieldByName("Charge")->SetValue(newRow ? 10.0 : 10.0);
    // Setting the charge copies it into paid, which is why both totals move by the same amount.
    QCOMPARE(dm.setAccounting->FieldByName("Paid")->AsFloat(), 10.0);
    QCOMPARE(dm.Payments.TotalCharge, newRow ? qint64(1500) : qint64(1000));
    QCOMPARE(dm.Payments.TotalPaid, newRow ? qint64(1500) : qint64(1000));
    dm.setAccounting->FieldByName("Paid")->SetValue(4.0);
    QCOMPARE(dm.Payments.TotalPaid, newRow ? qint64(900) : qint64(400));
    // The third label argument is the balance text; the first two are the charge and paid totals.
    QCOMPARE(labels.last().at(2).toString(), CurrencyText(dm.Payments.Balance()));

    if (cancel)
        dm.setAccounting->Cancel();
    else
        QVERIFY(dm.setAccounting->Post());
    // A cancel puts back the amounts from before the edit; a post keeps the live totals.
    QCOMPARE(dm.Payments.TotalCharge, totalCharge);
    QCOMPARE(dm.Payments.TotalPaid, totalPaid);
    QCOMPARE(labels.last().at(0).toString(), CurrencyText(totalCharge));
    QCOMPARE(labels.last().at(1).toString(), CurrencyText(totalPaid));
}

void RecordEventsTest::paymentDeleteLowersTheTotals()
{
    TDM1& dm = m_practice->dm();
    const int pacid = m_practice->addPatient("Irbe");
    m_practice->exec("INSERT INTO accounting (Pacid, Accnr, Charge, Paid) VALUES (?, 1, 5, 2), (?, 2, 7.5, 7.5)",
        {pacid, pacid});
    m_practice->openPatients(pacid);
    dm.setAccounting->Open();
    // 5.00 + 7.50 = 12.50 charged and 2.00 + 7.50 = 9.50 paid, in cents.
    dm.Payments = PaymentTotals{1250, 950, 0, 0};
    // The rows come newest first: 7.50 / 7.50 is current.
    QVERIFY(dm.setAccounting->Delete());
    // Removing 7.50 / 7.50 leaves 500 and 200, and the remaining row's charge of 500 becomes the
    // current row's amount.
    QCOMPARE(dm.Payments.TotalCharge, qint64(500));
    QCOMPARE(dm.Payments.TotalPaid, qint64(200));
    QCOMPARE(dm.Payments.RowCharge, qint64(500));

    // A delete the database refuses changes no total.
    m_practice->exec("CREATE TRIGGER keep_payment BEFORE DELETE ON accounting BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The totals are lowered only after the database delete succeeds.
    QVERIFY_THROWS_EXCEPTION(EODBC, dm.setAccounting->Delete());
    QCOMPARE(dm.Payments.TotalCharge, qint64(500));
    QCOMPARE(dm.Payments.TotalPaid, qint64(200));
}

void RecordEventsTest::vaccineTypeDefault_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // An empty or blank type is stored as "Citas potes"; any other text is stored as typed.
    QTest::newRow("empty") << ""
                           << "Citas potes";
    QTest::newRow("blanks") << "   "
                            << "Citas potes";
    QTest::newRow("given") << "Gripa"
                           << "Gripa";
}

void RecordEventsTest::vaccineTypeDefault()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TDM1& dm = m_practice->dm();
    const int pacid = m_practice->addPatient("Jaunzeme");
    // Three years old, so the age signalled on append is "3".
    m_practice->exec("UPDATE patient SET Dat = ? WHERE Pacid = ?", {QDate::currentDate().addYears(-3), pacid});
    m_practice->openPatients(pacid);
    dm.setVaccination->Open();

    QSignalSpy age(&dm, &TDM1::vaccinationAgeChanged);
    QVERIFY(dm.setVaccination->Append());
    QCOMPARE(dm.setVaccination->FieldByName("Vacnr")->AsInteger(), 1);
    QCOMPARE(age.last().at(0).toString(), QString("3"));
    dm.setVaccination->FieldByName("Type")->SetValue(typed);
    QVERIFY(dm.setVaccination->Post());
    QCOMPARE(m_practice->scalar("SELECT Type FROM vaccination WHERE Pacid = ?", {pacid}).toString(), stored);
}

void RecordEventsTest::hotkeyRowChecks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Every refused key shows this same message; a blank description shows the other one.
    const QString keyRefused = QString::fromUtf8(HotkeyRefusedText);
    // Ctrl with a letter, with or without Shift, is accepted; Shift alone, Alt, Ctrl+C and a key
    // never set are refused.
    QTest::newRow("Ctrl+A") << "Ctrl+A"
                            << "Asinsspiediens" << QString();
    QTest::newRow("Ctrl+Shift+A") << "Ctrl+Shift+A"
                                  << "Pulss" << QString();
    QTest::newRow("Shift+A") << "Shift+A"
                             << "x" << keyRefused;
    QTest::newRow("Alt+5") << "Alt+5"
                           << "x" << keyRefused;
    QTest::newRow("Ctrl+C") << "Ctrl+C"
                            << "x" << keyRefused;
    QTest::newRow("key never pressed") << QString() << "x" << keyRefused;
    QTest::newRow("blank text") << "Ctrl+B"
                                << "  " << QString::fromUtf8(HotkeyTextEmptyText);
}

void RecordEventsTest::hotkeyRowChecks()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TDM1& dm = m_practice->dm();
    dm.setHotkey->Open();
    QVERIFY(dm.setHotkey->Append());
    // A new row starts with the key "None", and that is refused when it is left so.
    QCOMPARE(dm.setHotkey->FieldByName("Key")->AsString(), QString("None"));
    if (!key.isEmpty())
        dm.setHotkey->FieldByName("Key")->SetValue(key);
    dm.setHotkey->FieldByName("Des")->SetValue(text);

    // Captures the messages the Post shows, so none pop up during the test and their texts can be
    // compared.
    ScriptedMessages messages;
    const bool posted = dm.setHotkey->Post();
    QCOMPARE(posted, message.isEmpty());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), posted ? 1 : 0);
    // A refused row stays for the user to correct.
    QCOMPARE(dm.setHotkey->State(), posted ? dsBrowse : dsInsert);
}

void RecordEventsTest::anamnesisIsWrittenUnderItsPatient()
{
    TDM1& dm = m_practice->dm();
    m_practice->addPatient("Apine");
    const int patient = m_practice->addPatient("Briedis");
    // Another patient's anamnesis with a key above this patient's.
    m_practice->exec("INSERT INTO history (Pacid, S1) VALUES (?, 'cits')", {patient + 40});
    m_practice->openPatients(patient);
    dm.setHistory->Open();
    QVERIFY(dm.setHistory->IsEmpty());
    QVERIFY(dm.setHistory->Append());
    dm.setHistory->FieldByName("S1")->SetValue("alerģija");
    QVERIFY(dm.setHistory->Post());
    QCOMPARE(m_practice->scalar("SELECT S1 FROM history WHERE Pacid = ?", {patient}).toString(), QString("alerģija"));
    // The new anamnesis is a second row beside the other patient's, not a change to it.
    QCOMPARE(m_practice->count("SELECT count(*) FROM history"), 2);
    QCOMPARE(dm.setHistory->FieldByName("Pacid")->AsInteger(), patient);

    // Later edits go to the same row.
    QVERIFY(dm.setHistory->Edit());
    dm.setHistory->FieldByName("S2")->SetValue("otrs");
    QVERIFY(dm.setHistory->Post());
    QCOMPARE(m_practice->scalar("SELECT S2 FROM history WHERE Pacid = ?", {patient}).toString(), QString("otrs"));
}

ORDIVALE_TEST(RecordEventsTest)
#include "tst_recordevents.moc"

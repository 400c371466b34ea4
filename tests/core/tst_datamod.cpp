/*
 * Exercises the data module TDM1 through the global DM1, using a small SQLite database that
 * practice() builds for each test. initTestCase creates a module only when none exists yet, and
 * cleanupTestCase destroys only a module this test created. Each database test calls practice()
 * first, which repoints DM1's connection at the new file. It then opens setPatient before any
 * detail set, because the detail sets show the rows of the current patient. AgeText and
 * SoundFileExists are static and are checked without opening a data set.
 */
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "support/CoreDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The data module's shared routines and calculated fields on a small
// practice database.
class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ageText_data();
    void ageText();
    void setNextRecordNumber_data();
    void setNextRecordNumber();
    void soundFileExists();
    void calculatedFields();
    void couponManipulationText();
    void detailsFollowThePatient();

private:
    // Holds the module only when this test created it; otherwise it stays empty and DM1 is left
    // alone.
    std::unique_ptr<TDM1> m_module;
    // The caller keeps the returned database for the whole test, while the data sets read it
    // through DM1.
    std::unique_ptr<CoreDatabase> practice(const QStringList& more = {});
};

void DataModuleTest::initTestCase()
{
    if (!DM1) {
        m_module = std::make_unique<TDM1>();
        DM1 = m_module.get();
    }
}

void DataModuleTest::cleanupTestCase()
{
    if (m_module) {
        // The global is cleared before the module is destroyed, so DM1 never points at a deleted
        // object.
        DM1 = nullptr;
        m_module.reset();
    }
}

std::unique_ptr<CoreDatabase> DataModuleTest::practice(const QStringList& more)
{
    // AUTOINCREMENT gives Bērziņš Pacid 1 and Ozola Pacid 2, and the tests rely on these ids.
    QStringList statements = {
        "CREATE TABLE patient (Pacid INTEGER PRIMARY KEY AUTOINCREMENT, Last VARCHAR(20), First VARCHAR(20),"
        " Socsec VARCHAR(12))",
        "CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Checknr INTEGER,"
        " Diagnosis VARCHAR(255), Dat DATETIME, Disk SMALLINT)",
        "CREATE TABLE surgery (Suid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Sunr INTEGER)",
        "CREATE TABLE accounting (Accid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Accnr INTEGER,"
        " Charge CURRENCY, Paid CURRENCY)",
        "CREATE TABLE narkopsiho (Narid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Tips SMALLINT,"
        " Doctips SMALLINT)",
        "CREATE TABLE sktalons (Sktid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Atsk_men INTEGER,"
        " Talnr VARCHAR(10), Docpcode VARCHAR(12), Docspec VARCHAR(4), Diagpamat VARCHAR(6), Datfrom DATETIME,"
        " Aprepizode BOOLEAN)",
        "CREATE TABLE sktalons_manip (Id INTEGER PRIMARY KEY AUTOINCREMENT, Sktid INTEGER, Kods VARCHAR(10),"
        " Skaits INTEGER)",
        "CREATE TABLE doctor (Pcode VARCHAR(12), Last VARCHAR(20), First VARCHAR(20))",
        "INSERT INTO patient (Last, First) VALUES ('Bērziņš', 'Jānis'), ('Ozola', 'Anna')",
    };
    // Extra statements run after the schema and the two patients, so they can refer to Pacid 1 and
    // 2.
    statements += more;
    auto db = std::make_unique<CoreDatabase>(statements);
    // The connection is dropped so that the next open connects with the new DBQ;
    // detailsFollowThePatient checks that it is still disconnected.
    DM1->Hdbc1->Disconnect();
    DM1->Hdbc1->Attributes = {"DBQ=" + db->hdbc()->DatabaseFile()};
    return db;
}

void DataModuleTest::ageText_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day of birth") << QDate(2020, 3, 15) << QDate(2020, 3, 15) << "0";
    QTest::newRow("day before first birthday") << QDate(2020, 3, 15) << QDate(2021, 3, 14) << "0";
    QTest::newRow("first birthday") << QDate(2020, 3, 15) << QDate(2021, 3, 15) << "1";
    // 2024 − 1950 = 74, but 31 December has not come again by 1 January, so the completed years
    // are 73.
    QTest::newRow("later in the year") << QDate(1950, 12, 31) << QDate(2024, 1, 1) << "73";
    // On 28 February 2001 the age is still 0, so a leap-day birthday is not counted on 28 February
    // of a common year.
    QTest::newRow("leap day born") << QDate(2000, 2, 29) << QDate(2001, 2, 28) << "0";
    // An invalid birth date yields an empty text rather than an age.
    QTest::newRow("no birth date") << QDate() << QDate(2024, 1, 1) << "";
    QTest::newRow("reference date value 1") << QDate(1950, 1, 1) << QDate(1899, 12, 31) << "";
    // An invalid reference date falls back to today, so a birth date exactly five years back gives
    // "5".
    QTest::newRow("no reference: today") << QDate::currentDate().addYears(-5) << QDate() << "5";
}

void DataModuleTest::ageText()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, reference);
    QFETCH(QString, expected);
    QCOMPARE(TDM1::AgeText(birth, reference), expected);
}

void DataModuleTest::setNextRecordNumber_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("expected");
    // A preset of 0 means that Checknr is left unset before numbering.
    QTest::newRow("first row") << QStringList() << 0 << 1;
    QTest::newRow("after 1, 2 and 3") << QStringList{"1", "2", "3"} << 0 << 4;
    QTest::newRow("3 deleted") << QStringList{"1", "2"} << 0 << 3;
    // A "p2:" prefix puts the row on patient 2; patient 1 still gets 1, because only the current
    // patient's rows are counted.
    QTest::newRow("other patient's rows do not count") << QStringList{"p2:7"} << 0 << 1;
    // A number that is already set is kept as it is rather than replaced.
    QTest::newRow("a number set stays") << QStringList{"1"} << 9 << 9;
}

void DataModuleTest::setNextRecordNumber()
{
    QFETCH(QStringList, rows);
    QFETCH(int, preset);
    QFETCH(int, expected);
    QStringList inserts;
    for (const QString& row : rows) {
        // mid(3) strips the "p2:" prefix and leaves only the number.
        const bool other = row.startsWith("p2:");
        inserts << QString("INSERT INTO checkup (Pacid, Checknr) VALUES (%1, %2)")
                       .arg(other ? 2 : 1)
                       .arg(other ? row.mid(3) : row);
    }
    auto db = practice(inserts);
    // Ordering by Pacid makes patient 1 the current patient that setCheckup follows.
    DM1->setPatient->SetSQL("SELECT * FROM patient ORDER BY Pacid");
    DM1->setPatient->Open();
    DM1->setCheckup->Open();
    QVERIFY(DM1->setCheckup->Append());
    if (preset)
        DM1->setCheckup->FieldByName("Checknr")->SetValue(preset);
    DM1->SetNextRecordNumber(DM1->setCheckup, "checkup", "Checknr");
    QCOMPARE(DM1->setCheckup->FieldByName("Checknr")->AsInteger(), expected);
    // Pacid is never set here, so the appended row must take it from the current patient.
    QCOMPARE(DM1->setCheckup->FieldByName("Pacid")->AsInteger(), 1);
    QVERIFY(DM1->setCheckup->Post());
    // After Post the new row stands last, so its position equals the row count.
    QCOMPARE(DM1->setCheckup->RecNo(), DM1->setCheckup->RowCount());
    QVERIFY(LastUpdateWasInsert);
    DM1->setPatient->Close();
    DM1->setCheckup->Close();
}

void DataModuleTest::soundFileExists()
{
    QTemporaryDir dir;
    const QString saved = CurrentProfileFolder;
    // The folder is redirected to the empty temporary directory and restored at the end of the
    // test.
    CurrentProfileFolder = dir.path();
    QString path;
    // The path is filled in even when the file is missing: the set name without "set", an
    // underscore, the id and ".wav" under sound, as in Surgery_12.wav.
    QVERIFY(!TDM1::SoundFileExists("setSurgery", 12, &path));
    QCOMPARE(path, QDir(dir.path()).filePath("sound/Surgery_12.wav"));
    QVERIFY(QDir(dir.path()).mkpath("sound"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(TDM1::SoundFileExists("setSurgery", 12));
    // The same id under another set gives a different file name, which does not exist.
    QVERIFY(!TDM1::SoundFileExists("setCheckup", 12));

    // The check-up page's flag is the same test on its first field.
    auto db = practice({"INSERT INTO surgery (Pacid, Sunr) VALUES (1, 1)",
        "UPDATE sqlite_sequence SET seq = 11 WHERE name = 'surgery'",
        "INSERT INTO surgery (Pacid, Sunr) VALUES (1, 2)"});
    // Raising the sequence to 11 gives the second surgery Suid 12, the id whose sound file was
    // just created; the first surgery keeps Suid 1.
    DM1->setPatient->SetSQL("SELECT * FROM patient ORDER BY Pacid");
    DM1->setPatient->Open();
    DM1->setSurgery->Open();
    // Suid 12 stands first; its Sound flag is true because the file exists, and Next reaches Suid
    // 1, which has no file.
    QCOMPARE(DM1->setSurgery->FieldByName("Suid")->AsInteger(), 12);
    QVERIFY(DM1->setSurgery->FieldByName("Sound")->AsBoolean());
    DM1->setSurgery->Next();
    QVERIFY(!DM1->setSurgery->FieldByName("Sound")->AsBoolean());
    DM1->setSurgery->Close();
    DM1->setPatient->Close();
    CurrentProfileFolder = saved;
}

void DataModuleTest::calculatedFields()
{
    auto db = practice({"INSERT INTO accounting (Pacid, Accnr, Charge, Paid) VALUES (1, 1, 0.1, 0.3)",
        "INSERT INTO accounting (Pacid, Accnr, Charge, Paid) VALUES (1, 2, 12.35, NULL)",
        "INSERT INTO narkopsiho (Pacid, Tips, Doctips) VALUES (1, 1, 2), (1, 5, NULL), (1, 0, 0)"});
    DM1->setPatient->SetSQL("SELECT * FROM patient ORDER BY Pacid");
    DM1->setPatient->Open();
    DM1->setAccounting->Open();
    // Bilance is Paid minus Charge with a NULL Paid taken as 0: the row with Accnr 2 gives 0 −
    // 12.35 = −12.35 and comes first, and the row with Accnr 1 gives 0.3 − 0.1 = 0.2.
    QCOMPARE(DM1->setAccounting->FieldByName("Bilance")->AsFloat(), -12.35);
    DM1->setAccounting->Next();
    QCOMPARE(DM1->setAccounting->FieldByName("Bilance")->AsFloat(), 0.2); // exactly, not 0.19999...

    DM1->setNarkoPsiho->Open();
    QStringList tips, doctips;
    // The middle row (Tips 5, Doctips NULL) maps to empty texts in both calculated fields, while
    // the outer rows map to names.
    for (DM1->setNarkoPsiho->First(); !DM1->setNarkoPsiho->Eof(); DM1->setNarkoPsiho->Next()) {
        tips << DM1->setNarkoPsiho->FieldByName("Tips_calc")->AsString();
        doctips << DM1->setNarkoPsiho->FieldByName("Doctips_calc")->AsString();
    }
    QCOMPARE(tips,
        QStringList({"Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistra", "",
            "Psihisko traucējumu un psihisko slimību valsts reģistra"}));
    QCOMPARE(doctips, QStringList({"Ģimenes ārsts (PVA ārsts)", "", "Specializēta medicīniskā komisija"}));
    DM1->setNarkoPsiho->Close();
    DM1->setAccounting->Close();
    DM1->setPatient->Close();
}

void DataModuleTest::couponManipulationText()
{
    auto db = practice({"INSERT INTO doctor VALUES ('010101-10000', 'Liepa', 'Ilze')",
        "INSERT INTO sktalons (Pacid, Talnr, Docpcode) VALUES (1, '1', '010101-10000'), (2, '2', NULL)",
        "INSERT INTO sktalons_manip (Sktid, Kods, Skaits) VALUES (1, 'A1', 2), (1, 'B7', 1)"});
    // The cache is cleared first so that manipulation texts left by another test cannot show up
    // here.
    DM1->ClearManipulationCache();
    DM1->ShowManipulations = true;
    // Sorting by Sktid puts coupon 1, which has the manipulations and a doctor, first.
    DM1->setSKTalonsReport->SetSQL(DM1->setSKTalonsReport->SQL() + "ORDER BY s.Sktid");
    DM1->setSKTalonsReport->Open();
    // Each manipulation shows as "Kods (Skaits)", joined by "; " in insert order.
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("ManipCalc")->AsString(), QString("A1 (2); B7 (1)"));
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("PatientName")->AsString(), QString("Bērziņš Jānis"));
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("DoctorName")->AsString(), QString("Liepa Ilze"));
    DM1->setSKTalonsReport->Next();
    // Coupon 2 has no manipulations, so the text is empty, and its NULL Docpcode leaves DoctorName
    // null.
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("ManipCalc")->AsString(), QString());
    QVERIFY(DM1->setSKTalonsReport->FieldByName("DoctorName")->IsNull());

    // Served from the cache until the journal clears it.
    db->exec("INSERT INTO sktalons_manip (Sktid, Kods, Skaits) VALUES (1, 'C3', 4)");
    // Refresh reruns the query, but coupon 1's text still comes from the cache, so the new C3 row
    // stays hidden.
    DM1->setSKTalonsReport->Refresh();
    DM1->setSKTalonsReport->First();
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("ManipCalc")->AsString(), QString("A1 (2); B7 (1)"));
    DM1->ClearManipulationCache();
    DM1->setSKTalonsReport->Refresh();
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("ManipCalc")->AsString(), QString("A1 (2); B7 (1); C3 (4)"));

    // With ShowManipulations off the field is empty even for a coupon that has manipulations.
    DM1->ShowManipulations = false;
    DM1->setSKTalonsReport->Refresh();
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("ManipCalc")->AsString(), QString());
    DM1->setSKTalonsReport->Close();
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, [] {
        DM1->setSKTalonsReport->Open();
        DM1->setSKTalonsReport->Append();
        DM1->setSKTalonsReport->Post(); // the journal only reads
    }());
    // Cancel drops the append left behind by the thrown Post, so the set closes cleanly for later
    // tests.
    DM1->setSKTalonsReport->Cancel();
    DM1->setSKTalonsReport->Close();
}

void DataModuleTest::detailsFollowThePatient()
{
    // Patient 1 has one check-up and patient 2 has two.
    auto db = practice({"INSERT INTO checkup (Pacid, Checknr) VALUES (1, 1), (2, 1), (2, 2)"});
    QVERIFY(!DM1->Hdbc1->Connected());
    // Under the LV collation "Bērziņš" sorts before "Ozola", so patient 1 becomes current first.
    DM1->setPatient->SetSQL("SELECT p.* FROM patient p ORDER BY p.Last COLLATE LV");
    DM1->setPatient->Open();
    DM1->setCheckup->Open();
    QCOMPARE(DM1->setCheckup->RowCount(), 1);
    DM1->setPatient->Next();
    QCOMPARE(DM1->setCheckup->RowCount(), 2);
    // Opening the check-up set does not open the other detail sets.
    QVERIFY(!DM1->setSurgery->Active());
    QCOMPARE(DM1->setCheckup->FieldByName("Checknr")->AsInteger(), 2); // newest first
    DM1->setCheckup->Close();
    DM1->setPatient->Close();
}

ORDIVALE_TEST(DataModuleTest)
#include "tst_datamod.moc"

/*
 * Exercises TOEDataSet against real SQLite files: init builds a fresh file for each test with two
 * patients and three checkups, and each test opens data sets on the shared THdbc. A second THdbc
 * on the same file plays another workstation whose changes the set must see or withstand, while
 * count checks what was actually stored by querying through the test's own connection.
 * Master-detail pairs go through a TDataSource whose current row feeds the detail's :pacid
 * parameter. Events such as BeforePost or OnNewRecord are joined with lambdas, and a call to Abort
 * inside one makes the call that fired it return false.
 */
#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TOEDataSet.h"
#include "support/TestDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Record data sets over real SQLite files.
class OEDataSetTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void masterDetailFollowsTheMaster();
    void disconnectDropsEditsWithoutPosting_data();
    void disconnectDropsEditsWithoutPosting();
    void editTakenUpAgainAfterAReconnect_data();
    void editTakenUpAgainAfterAReconnect();
    void optimisticUpdate_data();
    void optimisticUpdate();
    void emptyTextStoredAsNull();
    void recordCountSeesOtherConnections();
    void afterInsertStandsOnTheNewRow();
    void keyGivenByTheProgram_data();
    void keyGivenByTheProgram();
    void rowsOfATableWithoutKey_data();
    void rowsOfATableWithoutKey();
    void silentAbortLeavesNoRow();
    void deleteAndCancel();
    void manyRowsReadInOrder();
    void rowsPeekedAndTheQueryOrderKept();
    void locate_data();
    void locate();
    void calculatedFields();
    void navigationFlags();

private:
    // Runs a query on the test's connection and returns the first column of its first row as an
    // integer; every caller passes a count(*).
    int count(const QString& sql);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_hdbc;
    // The current test's database file; other connections open it by name to act as another
    // workstation.
    QString m_file;
};

namespace {
// The patient list and its check-ups as the data module makes them: the
// master first, so it hears the connection go before its detail does.
struct PatientCheckups {
    // Members are built in declaration order, patients first, then dsPatient on patients, then
    // checkups bound to dsPatient, so each exists before the next one refers to it.
    explicit PatientCheckups(THdbc* hdbc)
        : patients(hdbc)
        , dsPatient(&patients)
        , checkups(hdbc)
    {
        patients.TableName = "patient";
        patients.SetSQL("SELECT * FROM patient ORDER BY Pacid");
        checkups.TableName = "checkup";
        checkups.SetSQL("SELECT * FROM checkup WHERE pacid = :pacid ORDER BY Checkid DESC");
        checkups.SetMasterSource(&dsPatient);
    }
    TOEDataSet patients;
    TDataSource dsPatient;
    TOEDataSet checkups;
};
} // namespace

// Every test starts from two patients, Pacid 1 and 2, and three checkups: Checkid 1 and 2 for
// patient 1 and 3 for patient 2, which the later counts and keys rely on.
void OEDataSetTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = m_dir->filePath("tervix.mdb");
    QVERIFY(TestDatabase::Create(m_file,
        {"CREATE TABLE patient (Pacid INTEGER PRIMARY KEY AUTOINCREMENT, Last VARCHAR(20), First VARCHAR(20),"
         " Dat DATETIME, Sex VARCHAR(4) DEFAULT 'S', Note LONGTEXT NOT NULL DEFAULT '')",
            "CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Checknr INTEGER,"
            " Diagnosis VARCHAR(255), Dat DATETIME, Charge CURRENCY, Paid CURRENCY)",
            "INSERT INTO patient (Last, First) VALUES ('Bērziņš', 'Jānis'), ('Ozola', 'Anna')",
            "INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (1, 1, 'A'), (1, 2, 'B'), (2, 1, 'C')"}));
    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = {"DBQ=" + m_file};
}

void OEDataSetTest::cleanup()
{
    // Only the connection goes here; m_dir stays until the next init replaces it.
    m_hdbc.reset();
}

int OEDataSetTest::count(const QString& sql)
{
    THstmt stmt(m_hdbc.get());
    stmt.SetSQL(sql);
    stmt.Execute();
    stmt.Fetch();
    return stmt.ColInteger(1);
}

void OEDataSetTest::masterDetailFollowsTheMaster()
{
    TOEDataSet patients(m_hdbc.get());
    patients.TableName = "patient";
    patients.SetSQL("SELECT p.* FROM patient p ORDER BY p.Pacid");
    TDataSource dsPatient(&patients);

    TOEDataSet checkups(m_hdbc.get());
    checkups.TableName = "checkup";
    // :PACID is spelled unlike the master's Pacid field yet must bind, and newest first means
    // patient 1 shows Checkid 2, diagnosis B, first.
    checkups.SetSQL("SELECT * FROM checkup WHERE pacid = :PACID ORDER BY Checkid DESC");
    checkups.SetMasterSource(&dsPatient);
    // closedDetail is bound to the master but never opened, and a move of the master must not open
    // it.
    TOEDataSet closedDetail(m_hdbc.get());
    closedDetail.SetSQL("SELECT * FROM checkup WHERE pacid = :pacid");
    closedDetail.SetMasterSource(&dsPatient);

    patients.Open();
    checkups.Open();
    QCOMPARE(checkups.RowCount(), 2);
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("B"));

    int opens = 0;
    // Counts the detail's reopens from here on only, after its first open.
    checkups.AfterOpen.Join([&](TOEDataSet*) { ++opens; });
    QVERIFY(patients.Next());
    QCOMPARE(opens, 1);
    QCOMPARE(checkups.RowCount(), 1);
    // Field names are found regardless of case.
    QCOMPARE(checkups.FieldByName("diagnosis")->AsString(), QString("C"));
    QVERIFY(!closedDetail.Active());

    // An edit of the patient that keeps its key does not reopen the detail.
    QVERIFY(patients.Edit());
    patients.FieldByName("First")->SetValue("Anna Marija");
    QVERIFY(patients.Post());
    QCOMPARE(opens, 1);

    // A new patient not posted yet has no rows.
    QVERIFY(patients.Append());
    // The appended patient has no Pacid yet, so the detail is empty; after the post it has a key
    // but still no checkups.
    QVERIFY(checkups.IsEmpty());
    patients.FieldByName("Last")->SetValue("Kalniņa");
    QVERIFY(patients.Post());
    QVERIFY(checkups.IsEmpty());
    QVERIFY(patients.First());
    QCOMPARE(checkups.RowCount(), 2);
}

void OEDataSetTest::disconnectDropsEditsWithoutPosting_data()
{
    QTest::addColumn<bool>("detailInserting");
    QTest::newRow("a changed detail row") << false;
    QTest::newRow("a new detail row") << true;
}

void OEDataSetTest::disconnectDropsEditsWithoutPosting()
{
    QFETCH(bool, detailInserting);
    PatientCheckups sets(m_hdbc.get());
    TOEDataSet& patients = sets.patients;
    TOEDataSet& checkups = sets.checkups;
    patients.Open();
    checkups.Open();
    // The data row chooses whether the detail holds a changed row or a new row at the moment of
    // the disconnect.
    QVERIFY(detailInserting ? checkups.Append() : checkups.Edit());
    checkups.FieldByName("Diagnosis")->SetValue("neierakstīts");
    QVERIFY(checkups.Modified());

    QStringList events;
    // The handlers join after the edit began, so only what the disconnect itself does is recorded.
    for (TOEDataSet* set : {&patients, &checkups}) {
        set->BeforePost.Join([&events](TOEDataSet* ds) { events << ds->TableName + " post"; });
        set->AfterOpen.Join([&events](TOEDataSet* ds) { events << ds->TableName + " open"; });
        set->AfterCancel.Join([&events](TOEDataSet* ds) { events << ds->TableName + " cancel"; });
    }
    // Disconnect closes both sets; the detail's pending change is cancelled, while the master,
    // which was only browsing, records nothing.
    m_hdbc->Disconnect();
    QVERIFY(!m_hdbc->Connected());
    QVERIFY(!patients.Active());
    QVERIFY(!checkups.Active());
    // Dropped, not written behind the user's back, and nothing reopened on
    // a connection that is going.
    QCOMPARE(events, QStringList{"checkup cancel"});
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'neierakstīts'"), 0);
    QCOMPARE(count("SELECT count(*) FROM checkup"), 3);

    // Opening again connects again, on the stored rows.
    patients.Open();
    checkups.Open();
    // Patient 1's newest checkup reads B again, so the typed value is gone.
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("B"));
}

void OEDataSetTest::editTakenUpAgainAfterAReconnect_data()
{
    QTest::addColumn<bool>("inserting");
    // What another connection does while this one is away (SQL), or
    // "next patient": the master stands on another patient when the
    // detail is open again.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("takenUp");
    // The post then: "stored", "refused" (the row changed since it was read).
    QTest::addColumn<QString>("post");
    QTest::newRow("changed row") << false << QString() << true << "stored";
    QTest::newRow("new row") << true << QString() << true << "stored";
    QTest::newRow("new row, other rows added meanwhile")
        << true << "INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (1, 3, 'D')" << true << "stored";
    QTest::newRow("changed row, changed meanwhile")
        << false << "UPDATE checkup SET Diagnosis = 'cits' WHERE Checkid = 1" << true << "refused";
    QTest::newRow("changed row, deleted meanwhile") << false << "DELETE FROM checkup WHERE Checkid = 1" << false << "";
    QTest::newRow("changed row, master on another patient") << false << "next patient" << false << "";
    QTest::newRow("new row, master on another patient") << true << "next patient" << false << "";
}

void OEDataSetTest::editTakenUpAgainAfterAReconnect()
{
    QFETCH(bool, inserting);
    QFETCH(QString, meanwhile);
    QFETCH(bool, takenUp);
    QFETCH(QString, post);
    PatientCheckups sets(m_hdbc.get());
    TOEDataSet& patients = sets.patients;
    TOEDataSet& checkups = sets.checkups;
    int newRecords = 0;
    // For a new row OnNewRecord gives the defaults; the count checked later shows ResumeEdit does
    // not call it again.
    checkups.OnNewRecord.Join([&newRecords](TOEDataSet* ds) {
        ++newRecords;
        ds->FieldByName("Pacid")->SetValue(1);
        ds->FieldByName("Checknr")->SetValue(3);
    });
    QStringList started;
    checkups.AfterEdit.Join([&started](TOEDataSet*) { started << "edit"; });
    checkups.AfterInsert.Join([&started](TOEDataSet*) { started << "insert"; });
    checkups.AfterResumeEdit.Join([&started](TOEDataSet*) { started << "taken up"; });
    patients.Open();
    checkups.Open();
    QVERIFY(checkups.Next()); // the older row, key 1, not the first shown
    QCOMPARE(checkups.FieldByName("Checkid")->AsInteger(), 1);
    QVERIFY(inserting ? checkups.Append() : checkups.Edit());
    checkups.FieldByName("Diagnosis")->SetValue("ierakstīts");
    // PendingEdit captures the edit in progress, which ResumeEdit needs after the reconnect to
    // find the row and put the typed value back.
    const std::optional<TPendingEdit> typed = checkups.PendingEdit();
    QVERIFY(typed);
    // Only events fired by ResumeEdit are checked from here on.
    started.clear();

    m_hdbc->Disconnect();
    QVERIFY(!checkups.Active());
    // The meanwhile SQL runs on a second connection to the same file; "next patient" is a move of
    // the master instead, done after reopening.
    if (!meanwhile.isEmpty() && meanwhile != "next patient") {
        THdbc other;
        other.Attributes = {"DBQ=" + m_file};
        THstmt stmt(&other);
        stmt.SetSQL(meanwhile);
        stmt.Execute();
    }
    patients.Open();
    checkups.Open();
    if (meanwhile == "next patient")
        QVERIFY(patients.Next());

    // The data rows expect false when Checkid 1 was deleted or the master stands on patient 2, and
    // true otherwise.
    QCOMPARE(checkups.ResumeEdit(*typed), takenUp);
    // The new row's defaults were given once, when it was begun.
    QCOMPARE(newRecords, inserting ? 1 : 0);
    if (!takenUp) {
        QCOMPARE(checkups.State(), dsBrowse);
        QVERIFY(started.isEmpty());
        return;
    }
    QCOMPARE(checkups.State(), inserting ? dsInsert : dsEdit);
    // Resuming first starts an edit or an insert, then fires AfterResumeEdit.
    QCOMPARE(started, (QStringList{inserting ? "insert" : "edit", "taken up"}));
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("ierakstīts"));
    QVERIFY(checkups.Modified());
    if (!inserting)
        QCOMPARE(checkups.FieldByName("Checkid")->AsInteger(), 1);
    if (post == "refused") {
        // The other connection changed Checkid 1 to 'cits' after it was read, so the post fails
        // with EODBC, the set stays in edit and the other value stays stored.
        QVERIFY_THROWS_EXCEPTION(EODBC, checkups.Post());
        QCOMPARE(checkups.State(), dsEdit);
        QCOMPARE(count("SELECT count(*) FROM checkup WHERE Checkid = 1 AND Diagnosis = 'cits'"), 1);
        return;
    }
    QVERIFY(checkups.Post());
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'ierakstīts'"), 1);
    // The row must belong to patient 1, whose Pacid OnNewRecord set for a new row.
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Pacid = 1 AND Diagnosis = 'ierakstīts'"), 1);
    if (!inserting)
        QCOMPARE(count("SELECT count(*) FROM checkup WHERE Checkid = 1 AND Diagnosis = 'ierakstīts'"), 1);
}

void OEDataSetTest::optimisticUpdate_data()
{
    QTest::addColumn<bool>("mustChange");
    QTest::newRow("update must change a row") << true;
    QTest::newRow("patient and anamnesis sets") << false;
}

void OEDataSetTest::optimisticUpdate()
{
    QFETCH(bool, mustChange);
    TOEDataSet patients(m_hdbc.get());
    patients.TableName = "patient";
    // With UpdateMustChangeRow set, the tests expect a post to raise EODBC when the row changed or
    // vanished since it was read; without it, the same posts return true.
    patients.UpdateMustChangeRow = mustChange;
    patients.SetSQL("SELECT * FROM patient ORDER BY Pacid");
    patients.Open();
    QCOMPARE(patients.FieldByName("First")->AsString(), QString("Jānis")); // shown to the user

    // Another workstation changes the same patient meanwhile.
    THdbc other;
    other.Attributes = {"DBQ=" + m_file};
    THstmt stmt(&other);
    stmt.SetSQL("UPDATE patient SET First = 'Juris' WHERE Pacid = 1");
    stmt.Execute();
    QCOMPARE(stmt.RowsAffected(), 1);

    QVERIFY(patients.Edit());
    patients.FieldByName("Last")->SetValue("Kalniņš");
    if (mustChange) {
        // The row changed since it was read, so the post is refused while the user's input stays
        // in edit state.
        QVERIFY_THROWS_EXCEPTION(EODBC, patients.Post());
        QCOMPARE(patients.State(), dsEdit); // the user's input is still there
        QCOMPARE(patients.FieldByName("Last")->AsString(), QString("Kalniņš"));
        QCOMPARE(count("SELECT count(*) FROM patient WHERE Last = 'Bērziņš'"), 1);
        // After a refresh the edit goes through.
        patients.Cancel();
        // Refresh reads First as Juris, after which the same edit posts.
        patients.Refresh();
        QVERIFY(patients.Edit());
        patients.FieldByName("Last")->SetValue("Kalniņš");
        QVERIFY(patients.Post());
    } else {
        QVERIFY(patients.Post());
    }
    // First stays Juris in both cases, so the post did not write back the First it had read before
    // the other connection's change.
    QCOMPARE(count("SELECT count(*) FROM patient WHERE Last = 'Kalniņš' AND First = 'Juris'"), 1);
    // After the post the set shows the row as stored, with the other connection's First.
    QCOMPARE(patients.FieldByName("First")->AsString(), QString("Juris"));

    // A row deleted meanwhile.
    stmt.SetSQL("DELETE FROM patient WHERE Pacid = 1");
    stmt.Execute();
    QVERIFY(patients.Edit());
    patients.FieldByName("Last")->SetValue("Cits");
    if (mustChange)
        QVERIFY_THROWS_EXCEPTION(EODBC, patients.Post());
    else
        QVERIFY(patients.Post());
}

void OEDataSetTest::emptyTextStoredAsNull()
{
    TOEDataSet patients(m_hdbc.get());
    patients.TableName = "patient";
    patients.SetSQL("SELECT * FROM patient ORDER BY Pacid");
    patients.Open();
    QVERIFY(patients.Edit());
    // An empty text in a nullable column is expected to be stored as NULL and read back as null.
    patients.FieldByName("First")->SetValue("");
    // Note gets x first, so the second post changes it from x to an empty text.
    patients.FieldByName("Note")->SetValue("x");
    QVERIFY(patients.Post());
    QVERIFY(patients.Edit());
    patients.FieldByName("Note")->SetValue(""); // NOT NULL column keeps ''
    QVERIFY(patients.Post());
    QCOMPARE(count("SELECT count(*) FROM patient WHERE Pacid = 1 AND First IS NULL AND Note = ''"), 1);
    QVERIFY(patients.FieldByName("First")->IsNull());

    QVERIFY(patients.Append());
    patients.FieldByName("Last")->SetValue("Liepa");
    patients.FieldByName("First")->SetValue("");
    QVERIFY(patients.Post());
    QCOMPARE(count("SELECT count(*) FROM patient WHERE Last = 'Liepa' AND First IS NULL"), 1);
}

void OEDataSetTest::recordCountSeesOtherConnections()
{
    TOEDataSet patients(m_hdbc.get());
    patients.SetSQL("SELECT * FROM patient WHERE Last <> :skip");
    patients.SetParam("skip", "nav");
    patients.Open();
    QCOMPARE(patients.RecordCount(), 2);
    THdbc other;
    other.Attributes = {"DBQ=" + m_file};
    THstmt stmt(&other);
    stmt.SetSQL("INSERT INTO patient (Last) VALUES ('Egle')");
    stmt.Execute();
    // RecordCount sees the row the other connection added, with the skip parameter still applied.
    QCOMPARE(patients.RecordCount(), 3);
    QCOMPARE(patients.RowCount(), 2); // the rows read stay until a refresh
    patients.Refresh();
    QCOMPARE(patients.RowCount(), 3);
}

void OEDataSetTest::afterInsertStandsOnTheNewRow()
{
    TOEDataSet checkups(m_hdbc.get());
    checkups.TableName = "checkup";
    checkups.SetSQL("SELECT * FROM checkup WHERE pacid = :pacid ORDER BY Checkid DESC");
    checkups.SetParam("pacid", 1);
    checkups.Open();
    QVERIFY(checkups.Append());
    QCOMPARE(checkups.State(), dsInsert);
    checkups.FieldByName("Pacid")->SetValue(1);
    checkups.FieldByName("Checknr")->SetValue(3);
    checkups.FieldByName("Dat")->SetAsDate(QDate(2024, 5, 6));
    QVERIFY(checkups.Post());
    QCOMPARE(checkups.State(), dsBrowse);
    // After the post the current row is the last one, the new row.
    QCOMPARE(checkups.RecNo(), checkups.RowCount());
    // Autoincrement gives 4 after the three checkups of init.
    QCOMPARE(checkups.FieldByName("Checkid")->AsInteger(), 4);
    QCOMPARE(checkups.FieldByName("Dat")->AsDate(), QDate(2024, 5, 6));
    // Writing the key during an edit raises EDataMisuse; the lambda runs at once so both calls sit
    // inside the throw check, and Cancel then ends the edit it began.
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, [&] {
        checkups.Edit();
        checkups.FieldByName("Checkid")->SetValue(99); // the key is never written
    }());
    checkups.Cancel();

    // Defaults of the table come back with the re-read row.
    TOEDataSet patients(m_hdbc.get());
    patients.TableName = "patient";
    patients.SetSQL("SELECT * FROM patient ORDER BY Last DESC");
    patients.Open();
    QVERIFY(patients.Append());
    patients.FieldByName("Last")->SetValue("Ābele");
    QVERIFY(patients.Post());
    QCOMPARE(patients.FieldByName("Last")->AsString(), QString("Ābele"));
    // Sex was never set; its value S is the column default, read back with the row.
    QCOMPARE(patients.FieldByName("Sex")->AsString(), QString("S"));
    // init made two patients, so the new one gets Pacid 3.
    QCOMPARE(patients.FieldByName("Pacid")->AsInteger(), 3);
    QVERIFY(patients.Last());
    QCOMPARE(patients.FieldByName("Pacid")->AsInteger(), 3);
}

void OEDataSetTest::keyGivenByTheProgram_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("newKey");
    QTest::addColumn<QVariant>("changedKey");
    // One anamnesis per patient, keyed by the patient; referring doctors
    // keyed by their personal code.
    QTest::newRow("integer key of another table") << "history"
                                                  << "Pacid" << QVariant(2) << QVariant(7);
    QTest::newRow("text key") << "doctor"
                              << "Pcode" << QVariant("010101-20001") << QVariant("020202-20002");
}

void OEDataSetTest::keyGivenByTheProgram()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QVariant, newKey);
    QFETCH(QVariant, changedKey);
    {
        THstmt stmt(m_hdbc.get());
        stmt.SetSQL("CREATE TABLE history (Pacid INTEGER NOT NULL PRIMARY KEY, Note VARCHAR(40))");
        stmt.Execute();
        stmt.SetSQL("CREATE TABLE doctor (Pcode VARCHAR(12) NOT NULL PRIMARY KEY, Note VARCHAR(40))");
        stmt.Execute();
        // Rows with higher row ids than the key about to be written, as a
        // practice's anamnesis table has.
        stmt.SetSQL("INSERT INTO history VALUES (5, 'x'), (6, 'y')");
        stmt.Execute();
    }
    TOEDataSet set(m_hdbc.get());
    set.TableName = table;
    set.SetSQL(QString("SELECT * FROM %1 ORDER BY %2").arg(table, key));
    set.Open();
    // history holds 5 and 6, so before is 2; doctor starts empty, so before is 0.
    const int before = set.RowCount();
    QVERIFY(set.Append());
    // The key is writable here, whereas checkups' Checkid cannot be written.
    QVERIFY(set.FieldByName(key)->CanModify());
    set.FieldByName(key)->SetValue(newKey);
    set.FieldByName("Note")->SetValue("jauns");
    QVERIFY(set.Post());
    // The key is quoted even when it is an integer; the INTEGER column type in SQLite makes '2'
    // compare as the number 2.
    QCOMPARE(count(QString("SELECT count(*) FROM %1 WHERE %2 = '%3' AND Note = 'jauns'")
                       .arg(table, key, newKey.toString())),
        1);
    QCOMPARE(set.RowCount(), before + 1);
    QCOMPARE(set.FieldByName(key)->AsString(), newKey.toString());
    QCOMPARE(set.FieldByName("Note")->AsString(), QString("jauns"));

    // The key can be corrected like any other value; the row keeps its place.
    QVERIFY(set.Edit());
    set.FieldByName(key)->SetValue(changedKey);
    set.FieldByName("Note")->SetValue("labots");
    QVERIFY(set.Post());
    QCOMPARE(count(QString("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(table, key, newKey.toString())), 0);
    QCOMPARE(count(QString("SELECT count(*) FROM %1 WHERE %2 = '%3' AND Note = 'labots'")
                       .arg(table, key, changedKey.toString())),
        1);
    QCOMPARE(set.FieldByName(key)->AsString(), changedKey.toString());
    // After a refresh the current row still carries the changed key.
    set.Refresh();
    QCOMPARE(set.FieldByName(key)->AsString(), changedKey.toString());
    QVERIFY(set.Delete());
    // Deleting the one new row brings the count back to before.
    QCOMPARE(count(QString("SELECT count(*) FROM %1").arg(table)), before);
}

void OEDataSetTest::rowsOfATableWithoutKey_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("plain query") << "SELECT * FROM hotkey ORDER BY [Key]";
    QTest::newRow("query with an alias") << "SELECT h.* FROM hotkey h ORDER BY h.[Key]";
    // A join gives no row id of its own: the row's values name it.
    QTest::newRow("query without row ids")
        << "SELECT DISTINCT h.* FROM hotkey h, hotkey g WHERE h.[Key] = g.[Key] ORDER BY h.[Key]";
}

void OEDataSetTest::rowsOfATableWithoutKey()
{
    QFETCH(QString, sql);
    {
        THstmt stmt(m_hdbc.get());
        stmt.SetSQL("CREATE TABLE hotkey ([Key] VARCHAR(16), Des VARCHAR(80))");
        stmt.Execute();
        stmt.SetSQL("INSERT INTO hotkey VALUES ('Ctrl+A', 'Asinsspiediens'), ('Ctrl+A', 'Asinsspiediens'), ('Ctrl+B', "
                    "'Pulss')");
        stmt.Execute();
    }
    TOEDataSet hotkeys(m_hdbc.get());
    hotkeys.TableName = "hotkey";
    hotkeys.SetSQL(sql);
    hotkeys.Open();
    // DISTINCT merges the two identical Ctrl+A rows in the list: 2 rows rather than 3.
    const bool distinct = sql.contains("DISTINCT");
    QCOMPARE(hotkeys.RowCount(), distinct ? 2 : 3);
    QCOMPARE(hotkeys.FieldNames(), QStringList({"Key", "Des"})); // no hidden column shows

    // One of two identical rows changed and deleted: the other stays.
    QVERIFY(hotkeys.Edit());
    hotkeys.FieldByName("Des")->SetValue("Spiediens");
    QVERIFY(hotkeys.Post());
    QCOMPARE(count("SELECT count(*) FROM hotkey WHERE Des = 'Spiediens'"), 1);
    QCOMPARE(count("SELECT count(*) FROM hotkey WHERE Des = 'Asinsspiediens'"), 1);
    QCOMPARE(hotkeys.FieldByName("Des")->AsString(), QString("Spiediens"));
    // Delete removes the current, changed row, so one Ctrl+A row stays.
    QVERIFY(hotkeys.Delete());
    QCOMPARE(count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+A'"), 1);

    // A new row is edited and deleted as itself.
    QVERIFY(hotkeys.Append());
    hotkeys.FieldByName("Key")->SetValue("Ctrl+B");
    hotkeys.FieldByName("Des")->SetValue("Pulss");
    QVERIFY(hotkeys.Post());
    QVERIFY(hotkeys.Edit());
    hotkeys.FieldByName("Des")->SetValue("Pulss 2");
    QVERIFY(hotkeys.Post());
    QCOMPARE(count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+B'"), 2);
    QCOMPARE(count("SELECT count(*) FROM hotkey WHERE Des = 'Pulss 2'"), 1);
    QVERIFY(hotkeys.Delete());
    // Three rows, one deleted, then one added and deleted again: 2.
    QCOMPARE(count("SELECT count(*) FROM hotkey"), 2);
}

void OEDataSetTest::silentAbortLeavesNoRow()
{
    TOEDataSet checkups(m_hdbc.get());
    checkups.TableName = "checkup";
    checkups.SetSQL("SELECT * FROM checkup ORDER BY Checkid");
    checkups.Open();

    // Abort in OnNewRecord undoes the Append: it returns false, the state is browse and no row is
    // stored.
    checkups.OnNewRecord.Join([](TOEDataSet*) { Abort(); });
    QVERIFY(!checkups.Append());
    QCOMPARE(checkups.State(), dsBrowse);
    QCOMPARE(count("SELECT count(*) FROM checkup"), 3);

    // A dialog in the new-record event that posts itself.
    checkups.OnNewRecord.Clear();
    // Post called inside OnNewRecord ends the insert before Append returns, and Append still
    // reports true.
    checkups.OnNewRecord.Join([](TOEDataSet* ds) {
        ds->FieldByName("Diagnosis")->SetValue("D");
        ds->Post();
    });
    QVERIFY(checkups.Append());
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'D'"), 1);
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("D"));

    checkups.OnNewRecord.Clear();
    // Abort in BeforePost makes Post return false and keeps the insert open, so Cancel is needed.
    checkups.BeforePost.Join([](TOEDataSet* ds) {
        if (ds->FieldByName("Diagnosis")->IsNull())
            Abort();
    });
    QVERIFY(checkups.Append());
    QVERIFY(!checkups.Post());
    QCOMPARE(checkups.State(), dsInsert);
    checkups.Cancel();
    // The three rows from init plus the D row make 4.
    QCOMPARE(count("SELECT count(*) FROM checkup"), 4);

    // Abort in BeforeDelete keeps the row, and Delete returns false.
    checkups.BeforeDelete.Join([](TOEDataSet*) { Abort(); });
    QVERIFY(!checkups.Delete());
    QCOMPARE(count("SELECT count(*) FROM checkup"), 4);
}

void OEDataSetTest::deleteAndCancel()
{
    TOEDataSet checkups(m_hdbc.get());
    checkups.TableName = "checkup";
    checkups.SetSQL("SELECT * FROM checkup ORDER BY Checkid");
    checkups.Open();
    QVERIFY(checkups.Edit());
    checkups.FieldByName("Diagnosis")->SetValue("changed");
    checkups.Cancel();
    // Cancel puts the read value back, and the stored row was never touched.
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("A"));
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'A'"), 1);

    QVERIFY(checkups.Next());
    // Deleting B moves the set to the next row, C.
    QVERIFY(checkups.Delete());
    QCOMPARE(checkups.RowCount(), 2);
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("C"));
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'B'"), 0);
    // C was the last row, so deleting it moves the set back to A.
    QVERIFY(checkups.Delete());
    QCOMPARE(checkups.FieldByName("Diagnosis")->AsString(), QString("A"));

    // A pending edit is posted by a move.
    QVERIFY(checkups.Edit());
    checkups.FieldByName("Diagnosis")->SetValue("A2");
    // A is the only row left, yet First still posts the pending edit.
    checkups.First();
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'A2'"), 1);
}

void OEDataSetTest::manyRowsReadInOrder()
{
    {
        THstmt stmt(m_hdbc.get());
        // printf of 1001 - i for i from 1 to 1000 inserts P1000 down to P0001, so insertion order
        // runs against name order.
        stmt.SetSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
                    " INSERT INTO patient (Last) SELECT printf('P%04d', 1001 - i) FROM n");
        stmt.Execute();
    }
    TOEDataSet patients(m_hdbc.get());
    patients.TableName = "patient";
    patients.SetSQL("SELECT p.* FROM patient p WHERE Last LIKE 'P%' ORDER BY p.Last COLLATE LV");
    patients.Open();
    QCOMPARE(patients.RowCount(), 1000);
    QCOMPARE(patients.FieldByName("Last")->AsString(), QString("P0001"));
    // MoveTo counts from 0: place 777 is P0778.
    QVERIFY(patients.MoveTo(777));
    QCOMPARE(patients.FieldByName("Last")->AsString(), QString("P0778"));

    // A row deleted by another workstation after the keys were read.
    THdbc other;
    other.Attributes = {"DBQ=" + m_file};
    THstmt stmt(&other);
    stmt.SetSQL("DELETE FROM patient WHERE Last = 'P0500'");
    stmt.Execute();
    QStringList seen;
    for (patients.First(); !patients.Eof(); patients.Next())
        seen.append(patients.FieldByName("Last")->AsString());
    // The deleted row's place stays in the list, which still yields 1000 rows; place 499, where
    // P0500 stood, reads as an empty text.
    QCOMPARE(seen.size(), 1000);
    QCOMPARE(seen[0], QString("P0001"));
    QCOMPARE(seen[998], QString("P0999"));
    QCOMPARE(seen[499], QString());
    QCOMPARE(seen[500], QString("P0501"));
}

void OEDataSetTest::rowsPeekedAndTheQueryOrderKept()
{
    {
        THstmt stmt(m_hdbc.get());
        stmt.SetSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
                    " INSERT INTO patient (Last) SELECT printf('P%04d', 1001 - i) FROM n");
        stmt.Execute();
    }
    TOEDataSet patients(m_hdbc.get());
    patients.TableName = "patient";
    patients.SetSQL("SELECT p.* FROM patient p WHERE Last LIKE :prefix ORDER BY p.Last COLLATE LV");
    patients.SetParam("prefix", "P%");
    patients.Open();
    const int last = patients.FieldByName("Last")->Index();
    // A row's value read alone is the row's value, in the list's order.
    QCOMPARE(patients.PeekValueAt(777, last).toString(), QString("P0778"));
    QCOMPARE(patients.PeekValueAt(0, last).toString(), QString("P0001"));
    QCOMPARE(patients.ValueAt(777, last).toString(), QString("P0778"));
    // Place 1000 is one past the last place, 999, and gives an invalid QVariant.
    QVERIFY(!patients.PeekValueAt(1000, last).isValid());
    // The count needs no order, and gives the filtered rows.
    QCOMPARE(patients.RecordCount(), 1000);

    // OrderedRowCount counts the rows that came from the query, in its order.
    QCOMPARE(patients.OrderedRowCount(), 1000);
    QVERIFY(patients.Append());
    patients.FieldByName("Last")->SetValue("P0000");
    QVERIFY(patients.Post());
    // The new row stands last, out of the order.
    QCOMPARE(patients.RowCount(), 1001);
    QCOMPARE(patients.OrderedRowCount(), 1000);
    // P0000 would sort first, yet the appended row sits at place 1000.
    QCOMPARE(patients.PeekValueAt(1000, last).toString(), QString("P0000"));
    QVERIFY(patients.MoveTo(0));
    // Place 0 is P0001, a row in the order, so the ordered count drops to 999.
    QVERIFY(patients.Delete());
    QCOMPARE(patients.OrderedRowCount(), 999);
    QVERIFY(patients.Last());
    // The last row is the appended one, outside the order, so the ordered count stays 999.
    QVERIFY(patients.Delete());
    QCOMPARE(patients.OrderedRowCount(), 999);
    QVERIFY(patients.Append());
    patients.FieldByName("Last")->SetValue("P0000");
    QVERIFY(patients.Post());
    patients.Refresh();
    // Refresh reads 999 P rows plus the new P0000 in order: 1000, with P0000 first.
    QCOMPARE(patients.OrderedRowCount(), 1000);
    QCOMPARE(patients.ValueAt(0, last).toString(), QString("P0000"));
    patients.Close();
    // A closed set has no ordered rows.
    QCOMPARE(patients.OrderedRowCount(), 0);
}

void OEDataSetTest::locate_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("recNo"); // 0: not found
    // After locate() adds Ābele, the LV order is Ābele 1, Bērziņš 2, Ozola 3.
    QTest::newRow("partial, case ignored") << "Last" << QVariant("BĒR") << (loCaseInsensitive | loPartialKey) << 2;
    QTest::newRow("exact, case ignored") << "Last" << QVariant("ozola") << int(loCaseInsensitive) << 3;
    QTest::newRow("exact, case kept") << "Last" << QVariant("ozola") << 0 << 0;
    QTest::newRow("partial, case kept") << "Last" << QVariant("Oz") << int(loPartialKey) << 3;
    QTest::newRow("number") << "Pacid" << QVariant(2) << 0 << 3;
    QTest::newRow("missing") << "Last" << QVariant("Zz") << (loCaseInsensitive | loPartialKey) << 0;
    QTest::newRow("long initial typed in lower case")
        << "Last" << QVariant("āb") << (loCaseInsensitive | loPartialKey) << 1;
    // The key given as the text "2" still finds the integer Pacid 2.
    QTest::newRow("key given as text") << "Pacid" << QVariant("2") << 0 << 3;
    QTest::newRow("key not held") << "Pacid" << QVariant(99) << 0 << 0;
}

void OEDataSetTest::locate()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(int, options);
    QFETCH(int, recNo);
    {
        THstmt stmt(m_hdbc.get());
        stmt.SetSQL("INSERT INTO patient (Last) VALUES ('Ābele')");
        stmt.Execute();
    }
    // Each case runs with and without TableName, and both must give the same result.
    for (const bool keyed : {true, false}) {
        TOEDataSet patients(m_hdbc.get());
        if (keyed)
            patients.TableName = "patient";
        patients.SetSQL("SELECT * FROM patient ORDER BY Last COLLATE LV");
        patients.Open();
        QCOMPARE(patients.Locate(field, value, options), recNo != 0);
        // A failed Locate leaves the set on its first row.
        QCOMPARE(patients.RecNo(), recNo ? recNo : 1);
    }
}

void OEDataSetTest::calculatedFields()
{
    {
        THstmt stmt(m_hdbc.get());
        stmt.SetSQL("UPDATE checkup SET Charge = 10.1, Paid = 20.3 WHERE Checkid = 1");
        stmt.Execute();
    }
    TOEDataSet checkups(m_hdbc.get());
    checkups.TableName = "checkup";
    checkups.SetSQL("SELECT * FROM checkup ORDER BY Checkid");
    // Balance is not a table column; OnCalcFields fills it for each row.
    checkups.AddCalcField("Balance", ftCurrency);
    int calls = 0;
    checkups.OnCalcFields.Join([&](TOEDataSet* ds) {
        ++calls;
        ds->FieldByName("Balance")->SetValue(ds->FieldByName("Paid")->AsFloat() - ds->FieldByName("Charge")->AsFloat());
    });
    checkups.Open();
    // Paid 20.3 minus Charge 10.1 is 10.2, compared with a tolerance because these are
    // floating-point values.
    QVERIFY(qAbs(checkups.FieldByName("Balance")->AsFloat() - 10.2) < 1e-9);
    QVERIFY(checkups.FieldByName("Balance")->Calculated());
    const int afterOpen = calls;
    checkups.Next();
    checkups.First();
    QCOMPARE(calls, afterOpen); // rows read once are not recalculated on scroll
    QVERIFY(checkups.Edit());
    checkups.FieldByName("Paid")->SetValue(30.3);
    QVERIFY(checkups.Post());
    // After the post Balance is 30.3 minus 10.1, which is 20.2.
    QVERIFY(qAbs(checkups.FieldByName("Balance")->AsFloat() - 20.2) < 1e-9);
    QVERIFY(checkups.FieldNames().contains("Balance"));
}

void OEDataSetTest::navigationFlags()
{
    TOEDataSet checkups(m_hdbc.get());
    checkups.SetSQL("SELECT * FROM checkup WHERE Pacid = :pacid ORDER BY Checkid");
    checkups.SetParam("pacid", 1);
    checkups.Open();
    // recordChanged is counted only from after Open.
    QSignalSpy moved(&checkups, &TOEDataSet::recordChanged);
    QVERIFY(checkups.Bof());
    QVERIFY(!checkups.Eof());
    QVERIFY(checkups.Next());
    QVERIFY(!checkups.Next());
    QVERIFY(checkups.Eof());
    QCOMPARE(checkups.RecNo(), 2);
    QVERIFY(checkups.Prior());
    QVERIFY(!checkups.Prior());
    QVERIFY(checkups.Bof());
    // From row 1 only one row lies ahead, so MoveBy(5) moves by 1 and returns that.
    QCOMPARE(checkups.MoveBy(5), 1);
    QVERIFY(checkups.Eof());
    // Three moves happened, Next, Prior and MoveBy; the failed Next and Prior do not count.
    QCOMPARE(moved.count(), 3);

    int scrolls = 0;
    checkups.BeforeScroll.Join([&](TOEDataSet*) {
        ++scrolls;
        Abort();
    });
    // Abort in BeforeScroll stops the move, so First returns false and the set stays on row 2.
    QVERIFY(!checkups.First());
    QCOMPARE(checkups.RecNo(), 2);
    QCOMPARE(scrolls, 1);

    // Pacid 99 has no checkups, and the new parameter takes effect when the set is reopened.
    checkups.SetParam("pacid", 99);
    checkups.BeforeScroll.Clear();
    checkups.Close();
    checkups.Open();
    QVERIFY(checkups.IsEmpty());
    QVERIFY(checkups.Eof() && checkups.Bof());
    QCOMPARE(checkups.RecNo(), 0);
    // On an empty set a field reads as null, while an unknown field name raises EDataMisuse.
    QVERIFY(checkups.FieldByName("Diagnosis")->IsNull());
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, checkups.FieldByName("Nav"));
}

ORDIVALE_TEST(OEDataSetTest)
#include "tst_oedataset.moc"

/*
 * Drives the real main window through PracticeWindow over a real practice database, one fresh
 * PracticeWindow per test. It covers the patient list's Latvian-collated sorting, fast find, the
 * two refresh timers, reload with unsaved edits, page enabling, record counts on page buttons,
 * grids and their stored widths, personal code entry, and the e-mail and dialing commands.
 * Patients and records added before logIn are read at login; those added after it play another
 * workstation's rows and appear only through a reload or a refresh. Timer slots are called
 * directly instead of waiting, outside effects such as OpenUrl, RunDialer and IsMainWindowActive
 * are replaced through the system object, and ScriptedMessages records and answers message boxes.
 */
#include "core/common/MyRegistry.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/options/optionsWidgets.h"
#include "core/startup/dialerPlus.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/NamedChild.h"
#include "support/NewPatientAnswer.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

// The patient list and the pages of the real main window over a real
// practice database.
class PatientListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sortFollowsTheLatvianAlphabetAndKeepsThePatient();
    void reloadKeepsTheSortColumnAndEndsTheDirection();
    void fastFindFindsTheFirstSurnameIgnoringCase_data();
    void fastFindFindsTheFirstSurnameIgnoringCase();
    void fastFindInFirstNameOrder_data();
    void fastFindInFirstNameOrder();
    void fastFindWaitsForTheTextToStayUnchanged();
    void leavingTheSurnameBoxEmptiesIt();
    void refreshTimerShowsAnotherWorkstationsPatient_data();
    void refreshTimerShowsAnotherWorkstationsPatient();
    void secondRefreshTimerRereadsTheRows();
    void reloadAsksAboutUnsavedChangesFirst_data();
    void reloadAsksAboutUnsavedChangesFirst();
    void pagesEnabledByPatientCount();
    void pageButtonsShowThePatientsRecordCounts();
    void pageSwitchOpensOnlyTheShownPagesRecords();
    void gridsShowTheirPagesRecords();
    void keyColumnFirstWithStoredWidthsInTheirPlaces();
    void doubleClickOpensTheChosenRecordPage_data();
    void doubleClickOpensTheChosenRecordPage();
    void personalCodeTyped_data();
    void personalCodeTyped();
    void personalCodeInOneChange_data();
    void personalCodeInOneChange();
    void headerEditableOnlyOnThePatientPages();
    void emailCommand_data();
    void emailCommand();
    void commandButtonsTakeTheirFieldsText();
    void dialingCommand_data();
    void dialingCommand();

private:
    // The Latvian surnames of most cases, added in an order unlike any sort.
    void addSurnames();

    // Created in init and released in cleanup, so no test sees another's patients.
    std::unique_ptr<PracticeWindow> m_practice;
};

namespace {
// Expected order under the LV collation: case is ignored and long or hooked letters follow their
// base letter, so Avotiņš precedes āboliņa, and āboliņa precedes Ābols because "i" comes before
// "s"; s comes before š, z before ž.
const QStringList SurnamesInAlphabetOrder
    = {"Avotiņš", "āboliņa", "Ābols", "Bērziņš", "Cīrulis", "Čakste", "Siliņš", "Sproģis", "šmits", "Zariņš", "Žagars"};
} // namespace

void PatientListTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
}

void PatientListTest::cleanup()
{
    m_practice.reset();
}

void PatientListTest::addSurnames()
{
    const QStringList firstNames
        = {"Jānis", "Anna", "Līga", "Pēteris", "Inese", "Māris", "Ilze", "Kārlis", "Zane", "Edgars", "Dace"};
    // Indexes into SurnamesInAlphabetOrder in a scrambled order; the first name has the same
    // index, so Anna goes with āboliņa (index 1) and Zane with šmits (index 8).
    for (int i : {5, 10, 0, 8, 2, 9, 4, 1, 7, 3, 6})
        m_practice->addPatient(SurnamesInAlphabetOrder[i], firstNames[i]);
}

void PatientListTest::sortFollowsTheLatvianAlphabetAndKeepsThePatient()
{
    addSurnames();
    TfmMain* window = m_practice->logIn();
    QCOMPARE(m_practice->listedSurnames(), SurnamesInAlphabetOrder);
    // Column 2 ("Uzvārds") is the sort right after login.
    QCOMPARE(window->PatientSortColumn(), 2);

    // Making Čakste current lets each re-sort below show whether the current patient is kept.
    QVERIFY(DM1->setPatient->Locate("Last", "Čakste"));
    // "Uzvārds": ascending, then descending, then ascending again.
    window->DBGrid1TitleClick(2);
    QCOMPARE(m_practice->listedSurnames(), SurnamesInAlphabetOrder);
    // The sort is done in SQL under the LV collation, not in the grid.
    QVERIFY(DM1->setPatient->SQL().endsWith("p.Last COLLATE LV ASC"));
    QCOMPARE(m_practice->currentSurname(), QString("Čakste"));
    window->DBGrid1TitleClick(2);
    QStringList reversed(SurnamesInAlphabetOrder.rbegin(), SurnamesInAlphabetOrder.rend());
    QCOMPARE(m_practice->listedSurnames(), reversed);
    QCOMPARE(m_practice->currentSurname(), QString("Čakste"));
    window->DBGrid1TitleClick(2);
    QCOMPARE(m_practice->listedSurnames(), SurnamesInAlphabetOrder);

    // "Vārds": by first name, ascending.
    window->DBGrid1TitleClick(3);
    QCOMPARE(window->PatientSortColumn(), 3);
    // By first name Anna comes first and Zane last, so their surnames head and end the list.
    QCOMPARE(m_practice->listedSurnames().first(), QString("āboliņa")); // Anna
    QCOMPARE(m_practice->listedSurnames().last(), QString("šmits"));    // Zane
    QCOMPARE(m_practice->currentSurname(), QString("Čakste"));
}

void PatientListTest::reloadKeepsTheSortColumnAndEndsTheDirection()
{
    addSurnames();
    TfmMain* window = m_practice->logIn();
    window->DBGrid1TitleClick(3);
    window->DBGrid1TitleClick(3);                                     // first names descending
    QCOMPARE(m_practice->listedSurnames().first(), QString("šmits")); // Zane
    QVERIFY(DM1->setPatient->Locate("Last", "Bērziņš"));
    // Another workstation's patient appears with the reload.
    m_practice->addPatient("Ņikitins", "Aivars");

    // The reload keeps the first-name column but drops the descending direction, so Aivars
    // Ņikitins comes first, ahead of Anna.
    window->findChild<QAction*>("miReload")->trigger();
    QCOMPARE(DM1->setPatient->SQL(), QString("SELECT p.* FROM patient p ORDER BY First COLLATE LV"));
    QCOMPARE(m_practice->listedSurnames().first(), QString("Ņikitins"));
    QCOMPARE(m_practice->listedSurnames().size(), SurnamesInAlphabetOrder.size() + 1);
    QCOMPARE(m_practice->currentSurname(), QString("Bērziņš"));
    // The count follows the reload and includes the row added by the other workstation.
    QCOMPARE(DM1->KnownPatientCount, SurnamesInAlphabetOrder.size() + 1);
}

void PatientListTest::fastFindFindsTheFirstSurnameIgnoringCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("found");
    // Every row starts from Bērziņš as the current patient, so a row expecting Bērziņš means fast
    // find did not move.
    QTest::newRow("lower-case long letter") << "āb" << false << "āboliņa";
    QTest::newRow("upper-case long letter") << "ĀBO" << false << "āboliņa";
    QTest::newRow("whole surname") << "Ābols" << false << "Ābols";
    // Plain "a" matches only a, so Avotiņš is found, not āboliņa.
    QTest::newRow("plain a is not ā") << "a" << false << "Avotiņš";
    QTest::newRow("upper-case š finds lower-case") << "ŠM" << false << "šmits";
    QTest::newRow("č") << "č" << false << "Čakste";
    QTest::newRow("s, not š, in list order") << "s" << false << "Siliņš";
    // In the descending list Sproģis is the first S surname met.
    QTest::newRow("s, descending list") << "s" << true << "Sproģis";
    QTest::newRow("z, descending list") << "Z" << true << "Zariņš";
    QTest::newRow("nothing matches: stays") << "Kalniņš" << false << "Bērziņš";
    QTest::newRow("blanks only: stays") << "   " << false << "Bērziņš";
    // "%" is matched as a letter, and no surname contains it.
    QTest::newRow("a LIKE wildcard is a letter") << "%" << false << "Bērziņš";
    // Foreign letters sort with their base letter but match only themselves.
    QTest::newRow("ö is not o") << "öb" << false << "Öbelis";
    QTest::newRow("o is not ö") << "ob" << false << "Oberts";
    // Kalniņa is appended after login and is still found although it was not read with the list.
    QTest::newRow("a patient added here, after the list was read") << "kal" << false << "Kalniņa";
    // "zar" finds Zariņš, read in order, before the appended Zariņa, which stands after the rows
    // read.
    QTest::newRow("first in the list, not the one added") << "zar" << false << "Zariņš";
}

void PatientListTest::fastFindFindsTheFirstSurnameIgnoringCase()
{
    QFETCH(QString, typed);
    QFETCH(bool, descending);
    QFETCH(QString, found);
    addSurnames();
    // Surnames with foreign letters, for the rows where ö and o must not match each other.
    m_practice->addPatient("Öberg", "Lars");
    m_practice->addPatient("Öbelis", "Ola");
    m_practice->addPatient("Oberts", "Ivars");
    TfmMain* window = m_practice->logIn();
    if (descending) {
        window->DBGrid1TitleClick(2);
        window->DBGrid1TitleClick(2);
    }
    // Rows this workstation adds stand after the rows read in order (the
    // new-patient check is not what this test is about).
    {
        // OnNewRecord is held off while this object is in scope, so the appends below do not run
        // the new-patient handling.
        const TOEDataSet::Event::Pause noCheck(DM1->setPatient->OnNewRecord);
        for (const char* added : {"Kalniņa", "Zariņa"}) {
            QVERIFY(DM1->setPatient->Append());
            DM1->setPatient->FieldByName("Last")->SetValue(QString::fromUtf8(added));
            QVERIFY(DM1->setPatient->Post());
        }
    }
    QVERIFY(DM1->setPatient->Locate("Last", "Bērziņš"));
    // Typing starts timFastFind, which the next line checks.
    TestSupport::typeText(Named<QLineEdit>(window, "Edit1"), typed);
    QVERIFY(Named<QTimer>(window, "timFastFind")->isActive());
    // Two ticks are needed: the first sees the text as new, the second sees it unchanged,
    // searches, and stops the timer.
    window->timFastFindTimer();
    window->timFastFindTimer();
    QVERIFY(!Named<QTimer>(window, "timFastFind")->isActive());
    QCOMPARE(m_practice->currentSurname(), found);
}

void PatientListTest::fastFindInFirstNameOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    // Agris Sproģe stands first of the S surnames by first name, Ilze
    // Siliņš by surname.
    QTest::newRow("first of the list's order") << "s"
                                               << "Sproģe";
    QTest::newRow("upper-case long letter") << "ŠM"
                                            << "šmits";
    QTest::newRow("ā, not a") << "Āb"
                              << "āboliņa";
    QTest::newRow("a, not ā") << "a"
                              << "Avotiņš";
    QTest::newRow("nothing matches: stays") << "Kalniņš"
                                            << "Bērziņš";
}

void PatientListTest::fastFindInFirstNameOrder()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    addSurnames();
    m_practice->addPatient("Sproģe", "Agris");
    TfmMain* window = m_practice->logIn();
    // First names ascending: Agris comes first, so Sproģe heads the list.
    window->DBGrid1TitleClick(3);
    QCOMPARE(m_practice->listedSurnames().first(), QString("Sproģe"));
    QVERIFY(DM1->setPatient->Locate("Last", "Bērziņš"));
    TestSupport::typeText(Named<QLineEdit>(window, "Edit1"), typed);
    // Two ticks, as the timer waits for one unchanged tick before it searches.
    window->timFastFindTimer();
    window->timFastFindTimer();
    QCOMPARE(m_practice->currentSurname(), found);
}

void PatientListTest::fastFindWaitsForTheTextToStayUnchanged()
{
    addSurnames();
    TfmMain* window = m_practice->logIn();
    Named<QLineEdit>(window, "Edit1")->setText("Ci");
    window->timFastFindTimer(); // the text is new: still typing
    // Avotiņš is the first row and is current after login, so no search has happened yet.
    QCOMPARE(m_practice->currentSurname(), QString("Avotiņš"));
    Named<QLineEdit>(window, "Edit1")->setText("Ča");
    window->timFastFindTimer(); // changed again
    QVERIFY(Named<QTimer>(window, "timFastFind")->isActive());
    QCOMPARE(m_practice->currentSurname(), QString("Avotiņš"));
    window->timFastFindTimer(); // unchanged for one tick
    QCOMPARE(m_practice->currentSurname(), QString("Čakste"));
    QVERIFY(!Named<QTimer>(window, "timFastFind")->isActive());
}

void PatientListTest::leavingTheSurnameBoxEmptiesIt()
{
    addSurnames();
    TfmMain* window = m_practice->logIn();
    Named<QLineEdit>(window, "Edit1")->setText("Bēr");
    // The focus-out event is sent straight to the box, so no real focus change is needed.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(Named<QLineEdit>(window, "Edit1"), &out);
    QCOMPARE(Named<QLineEdit>(window, "Edit1")->text(), QString());
}

void PatientListTest::refreshTimerShowsAnotherWorkstationsPatient_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("appears");
    // Only the first row, in network with the window active, the patient page (tag 0) shown and no
    // edit open, lets the timer reload the list.
    QTest::newRow("network, patient page") << true << true << 0 << false << true;
    QTest::newRow("not in network") << false << true << 0 << false << false;
    QTest::newRow("another window active") << true << false << 0 << false << false;
    QTest::newRow("another page shown") << true << true << 1 << false << false;
    QTest::newRow("patient being edited") << true << true << 0 << true << false;
}

void PatientListTest::refreshTimerShowsAnotherWorkstationsPatient()
{
    QFETCH(bool, network);
    QFETCH(bool, active);
    QFETCH(int, page);
    QFETCH(bool, editing);
    QFETCH(bool, appears);
    addSurnames();
    TfmMain* window = m_practice->logIn();
    QVERIFY(Named<QTimer>(window, "timRefresh1")->isActive());
    TestSupport::setUserSetting("", "IsInNetwork", network);
    // Replaced so that the timer sees the window as active or not, depending on the row.
    m_practice->system().IsMainWindowActive = [active](const QWidget&) { return active; };
    window->ShowPageByTag(page);
    QVERIFY(DM1->setPatient->Locate("Last", "Cīrulis"));
    // An open edit puts setPatient into edit state, which the timer must leave alone.
    if (editing)
        QVERIFY(DM1->setPatient->Edit());

    m_practice->addPatient("Bērzs", "Roberts");
    // The slot is called directly instead of waiting for the timer.
    window->timRefresh1Timer();
    QCOMPARE(m_practice->listedSurnames().contains("Bērzs"), appears);
    QCOMPARE(m_practice->currentSurname(), QString("Cīrulis"));
    // 11 surnames, plus Bērzs when the list was reloaded.
    QCOMPARE(DM1->KnownPatientCount, SurnamesInAlphabetOrder.size() + (appears ? 1 : 0));
    // In every row the timer is still running afterwards.
    QVERIFY(Named<QTimer>(window, "timRefresh1")->isActive());
    if (appears)
        QCOMPARE(window->RecordCountShown(), QString("12 ieraksti"));
}

void PatientListTest::secondRefreshTimerRereadsTheRows()
{
    const int pacid = m_practice->addPatient("Ozols", "Jānis");
    TfmMain* window = m_practice->logIn();
    TestSupport::setUserSetting("", "IsInNetwork", true);
    QCOMPARE(DM1->setPatient->FieldByName("First")->AsString(), QString("Jānis"));
    {
        // A second connection to the same file changes the row behind the window's back; the block
        // ends, releasing the statement and the connection, before the timer runs.
        auto other = std::make_unique<THdbc>();
        other->Attributes = {"DBQ=" + m_practice->databasePath()};
        THstmt stmt(other.get());
        stmt.SetSQL("UPDATE patient SET First = :first WHERE Pacid = :pacid");
        stmt.BindParam("first", "Juris");
        stmt.BindParam("pacid", pacid);
        stmt.Execute();
    }
    // The second refresh timer rereads the rows, so the current patient's first name turns from
    // Jānis to Juris.
    window->timRefresh2Timer();
    QCOMPARE(DM1->setPatient->FieldByName("First")->AsString(), QString("Juris"));
    QVERIFY(Named<QTimer>(window, "timRefresh2")->isActive());
}

void PatientListTest::reloadAsksAboutUnsavedChangesFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("reloaded");
    // Yes saves Juris and reloads, No drops the edit and reloads, and Cancel keeps the edit open
    // without reloading, so Žagars is not listed.
    QTest::newRow("yes saves, then reloads") << int(QMessageBox::Yes) << "Juris" << true;
    QTest::newRow("no discards, then reloads") << int(QMessageBox::No) << "Jānis" << true;
    QTest::newRow("cancel keeps the edit") << int(QMessageBox::Cancel) << "Jānis" << false;
}

void PatientListTest::reloadAsksAboutUnsavedChangesFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(bool, reloaded);
    m_practice->addPatient("Bērziņš", "Anna");
    const int pacid = m_practice->addPatient("Ozols", "Jānis");
    TfmMain* window = m_practice->logIn();
    QVERIFY(DM1->setPatient->Locate("Pacid", pacid));
    QVERIFY(DM1->setPatient->Edit());
    DM1->setPatient->FieldByName("First")->SetValue("Juris");
    // Added after login, so Žagars shows up only if the reload really happens.
    m_practice->addPatient("Žagars", "Guntis");

    TestSupport::ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    window->miReloadClick();
    QCOMPARE(messages.texts(), QStringList({"Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?"}));
    QCOMPARE(m_practice->storedFirstName(pacid), stored);
    QCOMPARE(m_practice->listedSurnames().contains("Žagars"), reloaded);
    QCOMPARE(DM1->setPatient->State(), reloaded ? dsBrowse : dsEdit);
    // In every case Ozols stays the current patient.
    QCOMPARE(DM1->setPatient->FieldByName("Pacid")->AsInteger(), pacid);
}

void PatientListTest::pagesEnabledByPatientCount()
{
    TfmMain* window = m_practice->logIn();
    // With no patients, every page button, the "Lapas" menu and the surname box are disabled, and
    // the count reads 0.
    QCOMPARE(window->ActivePageTag(), 0);
    for (int tag = 0; tag < 19; ++tag)
        QVERIFY(!window->PageButton(tag)->isEnabled());
    QVERIFY(!Named<QMenu>(window, "miLapas")->isEnabled());
    QVERIFY(!Named<QLineEdit>(window, "Edit1")->isEnabled());
    QCOMPARE(window->RecordCountShown(), QString("0 ieraksti"));

    // Provides a fixed new-patient answer, Kalniņš Jānis, for the Append and Post below while it
    // is in scope.
    const NewPatientAnswer answer(*DM1, [] { return std::optional<TDM1::NewPatient>({"Kalniņš", "Jānis", "", true}); });
    QVERIFY(DM1->setPatient->Append());
    QVERIFY(DM1->setPatient->Post());
    for (int tag = 0; tag < 19; ++tag)
        QVERIFY(window->PageButton(tag)->isEnabled());
    QVERIFY(Named<QMenu>(window, "miLapas")->isEnabled());
    QVERIFY(Named<QLineEdit>(window, "Edit1")->isEnabled());

    // The last patient gone: back to the patient page, everything off.
    QVERIFY(window->ShowPageByTag(1));
    QVERIFY(DM1->setPatient->Delete());
    QCOMPARE(window->ActivePageTag(), 0);
    QVERIFY(!window->PageButton(3)->isEnabled());
}

void PatientListTest::pageButtonsShowThePatientsRecordCounts()
{
    const int anna = m_practice->addPatient("Ābele", "Anna");
    const int juris = m_practice->addPatient("Ozols", "Juris");
    // Anna gets three checkups and one vaccination, Juris one cytology record.
    for (int i = 0; i < 3; ++i)
        m_practice->addRecord("checkup", anna);
    m_practice->addRecord("vaccination", anna);
    m_practice->addRecord("citolog", juris);
    TfmMain* window = m_practice->logIn();
    // The list count is the number of patients, here 2.
    QCOMPARE(window->RecordCountShown(), QString("2 ieraksti"));
    QCOMPARE(window->PageButton(3)->text(), QString("Apskate (3)"));
    QCOMPARE(window->PageButton(14)->text(), QString("Potes (1)"));
    // A page with no records for the current patient keeps its bare caption.
    QCOMPARE(window->PageButton(4)->text(), QString("Manipulācija"));
    QCOMPARE(window->PageButton(18)->text(), QString("Citoloģija"));
    // Pages without per-patient records keep their captions.
    QCOMPARE(window->PageButton(1)->text(), QString("Info"));

    // Moving to Juris recomputes the counts for him.
    QVERIFY(DM1->setPatient->Locate("Pacid", juris));
    QCOMPARE(window->PageButton(3)->text(), QString("Apskate"));
    QCOMPARE(window->PageButton(18)->text(), QString("Citoloģija (1)"));

    // A second login starts from the design captions.
    QVERIFY(DM1->setPatient->Locate("Pacid", anna));
    // LogIn again resets the captions to their design text before counting, so "(3)" is not added
    // twice.
    window->LogIn();
    QCOMPARE(window->PageButton(3)->text(), QString("Apskate (3)"));

    // Without the option the captions stay bare.
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        // The option is written to anna's user section; the next LogIn reads it and leaves every
        // caption bare.
        reg.WriteBool("CheckPatientSubRecCount", false);
    }
    window->LogIn();
    QVERIFY(!UserSettings().CheckPatientSubRecCount());
    QCOMPARE(window->PageButton(3)->text(), QString("Apskate"));
}

void PatientListTest::pageSwitchOpensOnlyTheShownPagesRecords()
{
    const int anna = m_practice->addPatient("Ābele", "Anna");
    m_practice->addRecord("checkup", anna);
    m_practice->addRecord("checkup", anna);
    TfmMain* window = m_practice->logIn();
    QVERIFY(window->ShowPageByTag(3));
    // Showing page 3 opens the checkup dataset and makes it the shown source.
    QVERIFY(DM1->setCheckup->Active());
    QCOMPARE(window->ShownSource(), DM1->dsCheckup);
    QCOMPARE(window->RecordCountShown(), QString("2 ieraksti"));
    QVERIFY(window->ShowPageByTag(14));
    // Switching to page 14 closes the checkup dataset and opens only the vaccination one, with the
    // patient set still open.
    QVERIFY(!DM1->setCheckup->Active());
    QVERIFY(DM1->setVaccination->Active());
    QVERIFY(DM1->setPatient->Active());
    QCOMPARE(window->RecordCountShown(), QString("0 ieraksti"));
    // The calendar has no records: the count of the page before stays.
    QVERIFY(window->ShowPageByTag(3));
    QVERIFY(window->ShowPageByTag(2));
    QCOMPARE(window->ShownSource(), nullptr);
    QCOMPARE(window->RecordCountShown(), QString("2 ieraksti"));
    // After the calendar page, which has no source, only setPatient stays open among all datasets.
    for (TOEDataSet* set : DM1->DataSets())
        QCOMPARE(set->Active(), set == DM1->setPatient);
}

void PatientListTest::gridsShowTheirPagesRecords()
{
    const int anna = m_practice->addPatient("Ābele", "Anna");
    m_practice->addPatient("Ozols", "Juris");
    m_practice->addRecord("checkup", anna);
    TfmMain* window = m_practice->logIn();
    const QAbstractItemModel* patients = window->Grid(0)->model();
    QVERIFY(patients);
    // 23 columns, "Uzvārds" at 2 and "Piezīme" at 22.
    QCOMPARE(patients->columnCount(), 23);
    QCOMPARE(patients->headerData(2, Qt::Horizontal).toString(), QString("Uzvārds"));
    QCOMPARE(patients->headerData(22, Qt::Horizontal).toString(), QString("Piezīme"));
    QCOMPARE(patients->rowCount(), 2);
    // Row 1 is Ozols, as Ābele sorts first by surname.
    QCOMPARE(patients->index(1, 2).data().toString(), QString("Ozols"));
    // A click on a row makes that patient current, and the sort follows it.
    window->Grid(0)->setCurrentIndex(patients->index(1, 0));
    QCOMPARE(m_practice->currentSurname(), QString("Ozols"));
    window->DBGrid1TitleClick(2);
    window->DBGrid1TitleClick(2);
    // Sorted descending, Ozols comes first and the grid's current row follows him to row 0.
    QCOMPARE(patients->index(0, 2).data().toString(), QString("Ozols"));
    QCOMPARE(window->Grid(0)->currentIndex().row(), 0);

    QVERIFY(DM1->setPatient->Locate("Pacid", anna));
    QVERIFY(window->ShowPageByTag(3));
    QCOMPARE(window->Grid(3)->model()->rowCount(), 1);
    QVERIFY(window->ShowPageByTag(4));
    // Grid 3 has no rows once page 4 is shown, as its dataset closes with its page.
    QCOMPARE(window->Grid(3)->model()->rowCount(), 0); // closed with its page
}

void PatientListTest::keyColumnFirstWithStoredWidthsInTheirPlaces()
{
    const int zarins = m_practice->addPatient("Zariņš", "Juris");
    const int abele = m_practice->addPatient("Ābele", "Anna");
    {
        // Widths a doctor stored before the key was shown: none for it.
        MyRegistry reg;
        reg.OpenSection("Users\\anna\\Grids");
        // Widths are stored per column index as DBGrid1ColN; no entry exists for the key column 0.
        reg.WriteInteger("DBGrid1Col1", 77);
        reg.WriteInteger("DBGrid1Col2", 200);
    }
    TfmMain* window = m_practice->logIn();
    TDBGrid* grid = window->Grid(PatientsPageTag);
    // Lets pending events run before the column widths are read.
    QCoreApplication::processEvents();
    const QAbstractItemModel* patients = grid->model();
    QCOMPARE(patients->headerData(0, Qt::Horizontal).toString(), QString("ID"));
    QCOMPARE(patients->headerData(1, Qt::Horizontal).toString(), QString("Dzimums"));
    QVERIFY(!grid->isColumnHidden(0));
    // The key column takes 50 when no width is stored; columns 1 and 2 keep their stored widths.
    QCOMPARE(grid->columnWidth(0), 50);
    QCOMPARE(grid->columnWidth(1), 77);
    QCOMPARE(grid->columnWidth(2), 200);
    // Ābele comes first by surname, and column 0 shows her Pacid.
    QCOMPARE(patients->index(0, 0).data().toString(), QString::number(abele));

    // A click on a title sorts by that title's column.
    const auto clickTitle = [grid](int column) {
        QHeaderView* header = grid->horizontalHeader();
        // Clicks the middle of the section through the header's viewport, as a real click lands.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    clickTitle(0);
    QVERIFY2(window->PatientQuery.Text().contains("ORDER BY p.Pacid"), qPrintable(window->PatientQuery.Text()));
    QCOMPARE(window->PatientSortColumn(), 0);
    // Sorted by Pacid, Zariņš, added first, comes before Ābele.
    QCOMPARE(m_practice->listedSurnames(), QStringList({"Zariņš", "Ābele"}));
    QCOMPARE(patients->index(0, 0).data().toString(), QString::number(zarins));
    clickTitle(2);
    QVERIFY2(window->PatientQuery.Text().contains("ORDER BY p.Last"), qPrintable(window->PatientQuery.Text()));
    QCOMPARE(window->PatientSortColumn(), 2);
    QCOMPARE(m_practice->listedSurnames(), QStringList({"Ābele", "Zariņš"}));

    // On close the new key-column width is stored as DBGrid1Col0, and the other stored widths stay
    // as they were.
    grid->setColumnWidth(0, 64);
    window->close();
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Grids");
    QCOMPARE(reg.ReadInteger("DBGrid1Col0", 0), 64);
    QCOMPARE(reg.ReadInteger("DBGrid1Col1", 0), 77);
    QCOMPARE(reg.ReadInteger("DBGrid1Col2", 0), 200);
}

void PatientListTest::doubleClickOpensTheChosenRecordPage_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("patients");
    QTest::addColumn<int>("page");
    // PacDBGridAction 0 opens page 3 and 1 opens page 4; with an empty list the double click stays
    // on page 0.
    QTest::newRow("Apskates") << 0 << true << 3;
    QTest::newRow("Manipulācijas") << 1 << true << 4;
    QTest::newRow("empty list") << 0 << false << 0;
}

void PatientListTest::doubleClickOpensTheChosenRecordPage()
{
    QFETCH(int, action);
    QFETCH(bool, patients);
    QFETCH(int, page);
    if (patients)
        m_practice->addPatient("Ābele", "Anna");
    TfmMain* window = m_practice->logIn();
    TestSupport::setUserSetting("", "PacDBGridAction", action);
    window->DBGrid1DblClick();
    QCOMPARE(window->ActivePageTag(), page);
}

void PatientListTest::personalCodeTyped_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<bool>("warns");
    // In the patient's code box (DBEdit5) the first six digits give the birth date, 150385 giving
    // 15 March 1985; a wrong check digit still sets the date but warns.
    QTest::newRow("valid code gives the birth date") << "DBEdit5"
                                                     << "150385-12346" << QDate(1985, 3, 15) << false;
    QTest::newRow("wrong check digit warns") << "DBEdit5"
                                             << "150385-12345" << QDate(1985, 3, 15) << true;
    // With a blank left in the code no birth date is set and no warning shown.
    QTest::newRow("blanks still in it: no warning") << "DBEdit5"
                                                    << "150385-1234 " << QDate() << false;
    // The doctor's code box (DBEdit22) sets no birth date; it only checks the code.
    QTest::newRow("doctor's code only warns") << "DBEdit22"
                                              << "150385-12345" << QDate() << true;
    QTest::newRow("doctor's valid code") << "DBEdit22"
                                         << "150385-12346" << QDate() << false;
}

void PatientListTest::personalCodeTyped()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QDate, birth);
    QFETCH(bool, warns);
    m_practice->addPatient("Ābele", "Anna");
    TfmMain* window = m_practice->logIn();
    auto* control = window->findChild<QLineEdit*>(edit);
    QVERIFY(control);
    TestSupport::ScriptedMessages messages;
    TestSupport::typeText(control, typed);
    // Typing into the box puts the patient into edit state.
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(DM1->setPatient->FieldByName("Dat")->AsDate(), birth);
    QCOMPARE(messages.texts(), warns ? QStringList({"Nekorekts personas kods."}) : QStringList());
    // The value stays as typed.
    QCOMPARE(control->text(), typed);
}

void PatientListTest::personalCodeInOneChange_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<bool>("warns");
    // Pasting and setText both deliver the whole code in one change, which must be checked just as
    // if it had been typed.
    QTest::newRow("pasted") << true << "150385-12346" << QDate(1985, 3, 15) << false;
    QTest::newRow("pasted with a wrong check digit") << true << "150385-12345" << QDate(1985, 3, 15) << true;
    // A hot-key text is set by the program in one change as well.
    QTest::newRow("set in one change") << false << "010190-10001" << QDate(1990, 1, 1) << false;
}

void PatientListTest::personalCodeInOneChange()
{
    QFETCH(bool, pasted);
    QFETCH(QString, code);
    QFETCH(QDate, birth);
    QFETCH(bool, warns);
    m_practice->addPatient("Ābele", "Anna");
    TfmMain* window = m_practice->logIn();
    auto* control = window->findChild<QLineEdit*>("DBEdit5");
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    TestSupport::ScriptedMessages messages;
    if (pasted) {
        QApplication::clipboard()->setText(code);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    } else {
        control->setText(code);
    }
    QCOMPARE(control->text(), code);
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(DM1->setPatient->FieldByName("Dat")->AsDate(), birth);
    QCOMPARE(messages.texts(), warns ? QStringList({"Nekorekts personas kods."}) : QStringList());
    // The birth date edit shows it at once.
    QCOMPARE(window->findChild<QLineEdit*>("DBEdit3")->text(), birth.toString("dd.MM.yyyy"));
}

void PatientListTest::headerEditableOnlyOnThePatientPages()
{
    m_practice->addPatient("Ābele", "Anna");
    TfmMain* window = m_practice->logIn();
    auto* last = window->findChild<QLineEdit*>("DBEdit1");
    QCOMPARE(last->text(), QString("Ābele"));
    QVERIFY(!last->isReadOnly());
    QVERIFY(window->ShowPageByTag(3));
    // On a record page the surname box becomes read-only and takes no focus, and typing there
    // leaves the dataset in browse state.
    QVERIFY(last->isReadOnly());
    QCOMPARE(last->focusPolicy(), Qt::NoFocus);
    TestSupport::typeText(last, "x");
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QVERIFY(window->ShowPageByTag(1));
    QVERIFY(!last->isReadOnly());
}

void PatientListTest::emailCommand_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("warning");
    // Surrounding blanks are dropped; an empty or blank address only warns; "?" and "=" are
    // percent-encoded, so they stay part of the address.
    QTest::newRow("address") << " anna@example.lv "
                             << "mailto:anna@example.lv"
                             << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "Tukšs E-pasta lauks.";
    QTest::newRow("blanks") << "   "
                            << ""
                            << "Tukšs E-pasta lauks.";
    QTest::newRow("no headers smuggled in") << "a@b.lv?bcc=x@y.lv"
                                            << "mailto:a@b.lv%3Fbcc%3Dx@y.lv"
                                            << "";
}

void PatientListTest::emailCommand()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QFETCH(QString, warning);
    TfmMain* window = m_practice->logIn();
    QStringList urls;
    m_practice->system().OpenUrl = [&](const QUrl& url) {
        // FullyEncoded shows the percent-encoding that the last row checks.
        urls.append(url.toString(QUrl::FullyEncoded));
        return true;
    };
    TestSupport::ScriptedMessages messages;
    window->SendMessageTo(address);
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList({opened}));
    QCOMPARE(messages.texts(), warning.isEmpty() ? QStringList() : QStringList({warning}));
}

void PatientListTest::commandButtonsTakeTheirFieldsText()
{
    m_practice->addPatient("Ābele", "Anna");
    TfmMain* window = m_practice->logIn();
    TestSupport::ScriptedMessages messages;
    // Filled in the order of the buttons clicked below, so the three phone numbers come back in
    // the same order.
    window->findChild<QLineEdit*>("DBEdit11")->setText("67000001");
    window->findChild<QLineEdit*>("DBEdit8")->setText("29000002");
    window->findChild<QLineEdit*>("DBEdit15")->setText("67000003");
    window->findChild<QLineEdit*>("DBEdit13")->setText("anna@example.lv");
    QStringList dialled;
    // Records the number instead of dialing it.
    m_practice->system().RunDialer = [&](TDialer& dialer) { dialled.append(dialer.NumberToDial); };
    QStringList opened;
    m_practice->system().OpenUrl = [&](const QUrl& url) {
        opened.append(url.toString());
        return true;
    };
    for (const char* button : {"btCallPhone", "btCallMobPhone", "btCallWorkPhone", "sbSendMessage"})
        window->findChild<QAbstractButton*>(button)->click();
    QCOMPARE(dialled, QStringList({"67000001", "29000002", "67000003"}));
    QCOMPARE(opened, QStringList({"mailto:anna@example.lv"}));
    QVERIFY(messages.texts().isEmpty());
}

void PatientListTest::dialingCommand_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("dialled");
    QTest::addColumn<QString>("dialCommand");
    QTest::addColumn<int>("dialMode");
    QTest::addColumn<int>("dialPort");
    // With prefix 9, "67 123 456" is dialled as "9,67123456": blanks removed and the prefix joined
    // by a comma; port index 2 gives COM3, command 0 ATDP, mode 0 direct.
    QTest::newRow("prefix, pulse, COM 3") << "67 123 456"
                                          << "9" << 2 << 0 << 0 << "9,67123456"
                                          << "ATDP" << int(mDirect) << int(dpCOM3);
    // A prefix of blanks is dropped; command 1 gives ATDT, mode 1 telephony, port 0 COM1.
    QTest::newRow("no prefix, tone, telephony") << "29111222"
                                                << "  " << 0 << 1 << 1 << "29111222"
                                                << "ATDT" << int(mTapi) << int(dpCOM1);
    // -1 for port, command and mode gives an empty command, direct mode and COM1.
    QTest::newRow("no choices: as placed") << "29111222"
                                           << "" << -1 << -1 << -1 << "29111222"
                                           << "" << int(mDirect) << int(dpCOM1);
}

void PatientListTest::dialingCommand()
{
    QFETCH(QString, number);
    QFETCH(QString, prefix);
    QFETCH(int, port);
    QFETCH(int, command);
    QFETCH(int, mode);
    QFETCH(QString, dialled);
    QFETCH(QString, dialCommand);
    QFETCH(int, dialMode);
    QFETCH(int, dialPort);
    TfmMain* window = m_practice->logIn();
    TestSupport::setUserSetting("", "DialModemPort", port);
    TestSupport::setUserSetting("", "DialCommand", command);
    TestSupport::setUserSetting("", "DialMode", mode);
    TestSupport::setUserSetting("", "DialPrefix", prefix);
    QStringList numbers;
    m_practice->system().RunDialer = [&](TDialer& dialer) {
        numbers.append(dialer.NumberToDial);
        QCOMPARE(dialer.DialCommand, dialCommand);
        QCOMPARE(int(dialer.Mode), dialMode);
        QCOMPARE(int(dialer.ComPort), dialPort);
        // Confirm is set for every row.
        QVERIFY(dialer.Confirm);
    };
    TestSupport::ScriptedMessages messages;
    window->DialNumber(number);
    QCOMPARE(numbers, QStringList({dialled}));
    QVERIFY(messages.texts().isEmpty());

    // An empty number dials nothing.
    window->DialNumber("  ");
    // The blank number does not reach the dialer.
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(messages.texts(), QStringList({"Tukšs numura lauks"}));
    // The empty-number message is shown as an error.
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
}

ORDIVALE_TEST(PatientListTest)
#include "tst_patientlist.moc"

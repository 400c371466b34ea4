/*
 * Drives the main window's record commands against a fresh copy of the practice database. Each
 * test gets its own temporary program folder, user profile and database from init. Cleanup tears
 * the window, options form and data module down in the reverse order of their creation. Most tests
 * call logIn, point the navigator at a data set, and then press buttons or trigger actions. They
 * check the data set's state, which actions are enabled and, through count, what the database
 * holds. Message boxes are answered by scripted responders, so no user is needed.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "mainwindow/calendar/CalendarStore.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/DocumentPage.h"
#include "platform/db/THstmt.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TPlanner.h"
#include "support/NamedChild.h"
#include "support/NewPatientAnswer.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ScriptedMessages;

// The main window's record commands and its login step, with the real
// data module and options form on a practice database from the template.
class RecordCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void navigatorMovesOnTheShownPagesRecords_data();
    void navigatorMovesOnTheShownPagesRecords();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void saveAndNewFollowTheDataSet();
    void saveOnTheCalendarPageStoresThePlannerText();
    void newPatientOnlyFromThePatientList_data();
    void newPatientOnlyFromThePatientList();
    void documentGridDoubleClickOpensTheDocument();
    void hotKeyTextsInThePagesTextControls();
    void loginLoadsSettingsAndRunsTheDueBackup_data();
    void loginLoadsSettingsAndRunsTheDueBackup();
    void changedPatientsReloadTheList();
    void optionsMenuWizard_data();
    void optionsMenuWizard();

private:
    void execute(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql);
    void logIn();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TDM1> m_module;
    std::unique_ptr<TfmOptions> m_options;
    // Hooks the window calls in place of quitting and checking the schema; optionsMenuWizard
    // changes them after the window is built and expects the window to see the change.
    TMainWindowSystem m_system;
    std::unique_ptr<TfmMain> m_window;
    // Key of the one patient init inserts, read back as the table's largest Pacid; the three
    // check-ups belong to it.
    int m_pacid = 0;
};

void RecordCommandsTest::init()
{
    // A new temporary folder per test serves as the program folder, so copied databases and backup
    // folders never carry over between tests.
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_dir->path());
    // The reference database that ships beside the program (specialities).
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("dati.mdb"), m_dir->filePath("dati.mdb")));
    SetApplicationTitle(ApplicationBaseTitle);
    CurrentUser = "anna";
    CurrentProfileFolder = m_dir->filePath("anna");
    QVERIFY(QDir().mkpath(CurrentProfileFolder));
    const QString database = QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile);
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("tervix.mdb"), database));
    // The copy gets owner read and write whatever permissions the template had, so the tests can
    // write to it.
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Fresh hooks each test: quitting does nothing and the schema check is skipped, so login runs
    // without either.
    m_system = TMainWindowSystem();
    m_system.QuitProgram = [] {};
    m_system.CheckDatabaseSchema = [](THdbc&) {};
    m_module = std::make_unique<TDM1>();
    // The global must point at this module before the window is built on it.
    DM1 = m_module.get();
    m_window = std::make_unique<TfmMain>(*m_module, m_system);
    // The connection is aimed at the copied database only after the window exists; nothing reaches
    // the database before this point.
    DM1->Hdbc1->Attributes = {"DBQ=" + database};
    TestSupport::resetUserSettings();
    m_options = std::make_unique<TfmOptions>(m_module.get());
    fmOptions = m_options.get();

    // One patient with check-ups 1, 2 and 3 is the data every test starts from; execute returns
    // nothing, so the key is read back with max.
    execute("INSERT INTO patient (Last, First) VALUES ('Ābele', 'Anna')");
    m_pacid = count("SELECT max(Pacid) FROM patient");
    execute("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (?, 1, 'A'), (?, 2, 'B'), (?, 3, 'C')",
        {m_pacid, m_pacid, m_pacid});
}

void RecordCommandsTest::cleanup()
{
    // A window is hidden only when logged in. The globals are cleared before the objects they
    // point at are destroyed, so no dangling pointer outlives a test.
    if (m_window && m_window->LoggedIn())
        m_window->hide();
    m_window.reset();
    fmOptions = nullptr;
    m_options.reset();
    DM1 = nullptr;
    m_module.reset();
    CurrentProfileFolder.clear();
    CurrentUser.clear();
    // The temporary folder goes last, after everything that could still hold its files.
    m_dir.reset();
}

void RecordCommandsTest::execute(const QString& sql, const QVariantList& values)
{
    // Runs on the data module's own connection, so the window and the test see the same database;
    // values bind to the ? placeholders in order, starting at 1.
    THstmt stmt(DM1->Hdbc1);
    stmt.SetSQL(sql);
    for (int i = 0; i < values.size(); ++i)
        stmt.BindParam(i + 1, values[i]);
    stmt.Execute();
}

int RecordCommandsTest::count(const QString& sql)
{
    THstmt stmt(DM1->Hdbc1);
    stmt.SetSQL(sql);
    stmt.Execute();
    // Returns the first column of the first row, or -1 when the query yields no row; for example,
    // max(Pacid) with the one patient returns its key.
    return stmt.Fetch() ? stmt.ColInteger(1) : -1;
}

void RecordCommandsTest::logIn()
{
    m_window->LogIn();
    // After login the patient list is reopened sorted by surname, so every test sees the patients
    // in a known order.
    DM1->setPatient->SetSQL("SELECT p.* FROM patient p ORDER BY p.Last");
    DM1->setPatient->Open();
}

void RecordCommandsTest::navigatorMovesOnTheShownPagesRecords_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("checknr");
    // The check-ups stand newest first: 3, 2, 1.
    QTest::newRow("opened") << QList<int>{} << 3;
    // Each row gives the buttons pressed in order and the Checknr the check-up set should then
    // stand on.
    QTest::newRow("next") << QList<int>{TDBNavigator::nbNext} << 2;
    QTest::newRow("last") << QList<int>{TDBNavigator::nbLast} << 1;
    QTest::newRow("last, prior") << QList<int>{TDBNavigator::nbLast, TDBNavigator::nbPrior} << 2;
    QTest::newRow("last, first") << QList<int>{TDBNavigator::nbLast, TDBNavigator::nbFirst} << 3;
    // Prior on the first row stays where it is.
    QTest::newRow("prior at the first row") << QList<int>{TDBNavigator::nbPrior} << 3;
}

void RecordCommandsTest::navigatorMovesOnTheShownPagesRecords()
{
    QFETCH(QList<int>, buttons);
    QFETCH(int, checknr);
    logIn();
    DM1->setCheckup->Open();
    m_window->SetNavigatorSource(DM1->dsCheckup);
    for (const int button : buttons)
        Named<TDBNavigator>(m_window, "DBNavigator1")->BtnClick(TDBNavigator::Button(button));
    QCOMPARE(DM1->setCheckup->FieldByName("Checknr")->AsInteger(), checknr);
    // Newest first puts Checknr 3 at the first row and 1 at the last, so Prior is off only at 3
    // and Next only at 1; Post stays off because nothing is edited.
    const bool atFirst = checknr == 3;
    const bool atLast = checknr == 1;
    QCOMPARE(Named<TDBNavigator>(m_window, "DBNavigator1")->ButtonEnabled(TDBNavigator::nbPrior), !atFirst);
    QCOMPARE(Named<TDBNavigator>(m_window, "DBNavigator1")->ButtonEnabled(TDBNavigator::nbNext), !atLast);
    QCOMPARE(Named<TDBNavigator>(m_window, "DBNavigator1")->ButtonEnabled(TDBNavigator::nbPost), false);
}

void RecordCommandsTest::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    // Buttons travel as ints through the data table and are cast back when the answer is scripted.
    QTest::newRow("Yes deletes") << int(QMessageBox::Yes) << 2;
    QTest::newRow("No keeps the row") << int(QMessageBox::No) << 3;
}

void RecordCommandsTest::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    logIn();
    DM1->setCheckup->Open();
    m_window->SetNavigatorSource(DM1->dsCheckup);
    // The one scripted answer goes to the single question that Delete raises.
    ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    Named<TDBNavigator>(m_window, "DBNavigator1")->BtnClick(TDBNavigator::nbDelete);
    QCOMPARE(messages.texts(), QStringList{"Vai vēlaties dzēst ierakstu?"});
    QVERIFY(messages.shown().first().icon == AppMessageBox::Icon::Question);
    // Both the table and the open data set must agree: 3 rows minus 1 gives 2 for Yes, while No
    // leaves 3.
    QCOMPARE(count("SELECT count(*) FROM checkup"), left);
    QCOMPARE(DM1->setCheckup->RowCount(), left);
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);

    // Other buttons act without a question.
    Named<TDBNavigator>(m_window, "DBNavigator1")->BtnClick(TDBNavigator::nbLast);
    // Still only the question from the delete.
    QCOMPARE(messages.shown().size(), 1);
}

void RecordCommandsTest::saveAndNewFollowTheDataSet()
{
    logIn();
    DM1->setCheckup->Open();
    m_window->SetNavigatorSource(DM1->dsCheckup);
    // In browse state only Insert is offered; starting an edit swaps which of the two actions is
    // enabled.
    QVERIFY(!Named<QAction>(m_window, "actDBPost")->isEnabled());
    QVERIFY(Named<QAction>(m_window, "actDBInsert")->isEnabled());

    QVERIFY(DM1->setCheckup->Edit());
    DM1->setCheckup->FieldByName("Diagnosis")->SetValue("J06");
    QVERIFY(Named<QAction>(m_window, "actDBPost")->isEnabled());
    QVERIFY(!Named<QAction>(m_window, "actDBInsert")->isEnabled());
    Named<QAction>(m_window, "actDBPost")->trigger();
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);
    QVERIFY(!Named<QAction>(m_window, "actDBPost")->isEnabled());
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Diagnosis = 'J06'"), 1);

    // "&Jauns" starts a row through the data set's own rule.
    Named<QAction>(m_window, "actDBInsert")->trigger();
    QCOMPARE(DM1->setCheckup->State(), dsInsert);
    // The new row gets Checknr 4, following the three check-ups init inserted.
    QCOMPARE(DM1->setCheckup->FieldByName("Checknr")->AsInteger(), 4);
    QVERIFY(Named<QAction>(m_window, "actDBPost")->isEnabled());
    QVERIFY(Named<TDBNavigator>(m_window, "DBNavigator1")->DataSet()->IsEditing());
    Named<QAction>(m_window, "actDBPost")->trigger();
    // Posting stores it: 3 rows from init plus this one.
    QCOMPARE(count("SELECT count(*) FROM checkup"), 4);

    // A data set that only reads takes no new row.
    DM1->setReport->Open();
    m_window->SetNavigatorSource(DM1->dsReport);
    QVERIFY(!Named<QAction>(m_window, "actDBInsert")->isEnabled());
    QVERIFY(!Named<TDBNavigator>(m_window, "DBNavigator1")->ButtonEnabled(TDBNavigator::nbDelete));
}

void RecordCommandsTest::saveOnTheCalendarPageStoresThePlannerText()
{
    // A fixed day, so the picker and the stored appointment meet regardless of today's date.
    const QDate day(2026, 3, 2);
    CalendarStore::InsertAppointment(*DM1->Hdbc1, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(9, 30)), "Savs");
    logIn();
    QVERIFY(m_window->ShowPageByTag(CalendarPageTag));
    TCalendarPage* calendar = m_window->CalendarPage();
    calendar->SetPickerDate(day);
    // The planner's texts as the database holds them: a store writes the edit.
    const auto stored = [this] { return count("SELECT count(*) FROM calendar WHERE Note = 'Labots'"); };
    QVERIFY(!Named<QAction>(m_window, "actDBPost")->isEnabled());
    QVERIFY(!Named<QAction>(m_window, "actDBInsert")->isEnabled());
    // With nothing edited, Post is disabled, and triggering it anyway stores nothing.
    Named<QAction>(m_window, "actDBPost")->trigger();
    QCOMPARE(stored(), 0);

    TPlanner* planner = calendar->PlannerDay;
    // Exactly the one appointment inserted above appears in the day planner.
    QCOMPARE(planner->ItemCount(), 1);
    planner->EditItem(planner->Item(0));
    TestSupport::typeText(planner->Editor(), "Labots");
    // Typing into the planner's editor is what enables Post on this page.
    QVERIFY(Named<QAction>(m_window, "actDBPost")->isEnabled());
    Named<QAction>(m_window, "actDBPost")->trigger();
    QCOMPARE(stored(), 1);
}

void RecordCommandsTest::newPatientOnlyFromThePatientList_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("asked");
    // Page tags: 0 is the patient list and 3 the check-up page.
    QTest::newRow("patient list") << 0 << true;
    QTest::newRow("check-up page") << 3 << false;
}

void RecordCommandsTest::newPatientOnlyFromThePatientList()
{
    QFETCH(int, page);
    QFETCH(bool, asked);
    logIn();
    m_window->ShowPageByTag(page);
    m_window->SetNavigatorSource(DM1->dsPatient);
    int questions = 0;
    // Supplies the answer to the new-patient question; the lambda counts each time it is asked and
    // returns a filled-in patient.
    const NewPatientAnswer answer(*DM1, [&questions] {
        ++questions;
        return std::optional<TDM1::NewPatient>(TDM1::NewPatient{"Bērziņš", "Jānis", "150385-12346", true});
    });
    Named<QAction>(m_window, "actDBInsert")->trigger();
    // Insert asks only on the patient list; on the check-up page the patient set stays in browse.
    QCOMPARE(questions, asked ? 1 : 0);
    QCOMPARE(DM1->setPatient->State(), asked ? dsInsert : dsBrowse);
    if (asked) {
        QCOMPARE(DM1->setPatient->FieldByName("Last")->AsString(), QString("Bērziņš"));
        Named<QAction>(m_window, "actDBPost")->trigger();
        QCOMPARE(count("SELECT count(*) FROM patient"), 2);
        // Posting adds to the one patient from init, so both the table and the module's known
        // count reach 2.
        QCOMPARE(DM1->KnownPatientCount, 2);
    }
}

void RecordCommandsTest::documentGridDoubleClickOpensTheDocument()
{
    logIn();
    QList<bool> opened;
    // For this dialog kind, records whether a new record was requested and returns Rejected, so no
    // dialog stays open.
    DM1->Openers.Register(TRecordDialog::Nosutijums, [&opened](bool isNew) {
        opened.append(isNew);
        return int(QDialog::Rejected);
    });
    DM1->setNosutijums->Open();
    // An empty grid opens nothing.
    OpenPageDocument(*DM1, 8);
    QVERIFY(opened.isEmpty());

    execute("INSERT INTO nosutijums (Pacid) VALUES (?)", {m_pacid});
    // The set is refreshed so that it sees the row inserted behind its back.
    DM1->setNosutijums->Refresh();
    TDBGrid* grid = m_window->Grid(8);
    grid->SetDataSource(DM1->dsNosutijums);
    QCOMPARE(grid->model()->rowCount(), 1);
    // Double-clicking the only row opens the existing record, so a single false is recorded.
    emit grid->doubleClicked(grid->model()->index(0, 0));
    QCOMPARE(opened, QList<bool>{false});
    // The check-up grid has no double-click command.
    OpenPageDocument(*DM1, 3);
    // Still only the one opening from the document grid.
    QCOMPARE(opened.size(), 1);
}

void RecordCommandsTest::hotKeyTextsInThePagesTextControls()
{
    logIn();
    // The hot key row maps Ctrl+A to a text that ends in a space.
    execute("INSERT INTO hotkey ([Key], Des) VALUES ('Ctrl+A', 'Asinsspiediens ')");
    // A line edit parented to page 3 of the stack counts as one of the pages' text controls.
    auto* memo = new QLineEdit(Named<QStackedWidget>(m_window, "pcMain")->widget(3));
    memo->setText("AD: ");
    // The cursor at 4 is the end of "AD: ", so the text is inserted after the prefix.
    memo->setCursorPosition(4);
    auto* outside = new QLineEdit(m_window.get());

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    // The hot key's text goes in at the cursor: the prefix followed by the stored text.
    QCOMPARE(memo->text(), QString("AD: Asinsspiediens "));
    // The surname search box and controls outside the pages take no text.
    QTest::keyClick(Named<QLineEdit>(m_window, "Edit1"), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!Named<QLineEdit>(m_window, "Edit1")->text().contains("Asinsspiediens"));
    QTest::keyClick(outside, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!outside->text().contains("Asinsspiediens"));
    // A combination without a row inserts nothing.
    QTest::keyClick(memo, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(memo->text(), QString("AD: Asinsspiediens "));
}

void RecordCommandsTest::loginLoadsSettingsAndRunsTheDueBackup_data()
{
    QTest::addColumn<bool>("autoBackup");
    QTest::addColumn<bool>("oldCopy");
    QTest::addColumn<bool>("copied");
    // Columns: whether automatic backup is on, whether an old copy already sits in the backup
    // folder, and whether login should leave a real copy.
    QTest::newRow("automatic, no copy yet") << true << false << true;
    QTest::newRow("automatic, daily copy two days old") << true << true << true;
    QTest::newRow("switched off") << false << false << false;
}

void RecordCommandsTest::loginLoadsSettingsAndRunsTheDueBackup()
{
    QFETCH(bool, autoBackup);
    QFETCH(bool, oldCopy);
    QFETCH(bool, copied);
    const QString backupDir = m_dir->filePath("backup");
    QVERIFY(QDir().mkpath(backupDir));
    const QString copy = QDir(backupDir).filePath(DefaultDatabaseFile);
    // The old copy is three bytes dated two days back, so a size above three bytes later can only
    // come from a new copy written at login.
    if (oldCopy) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        // setFileTime needs an open file, so the file is reopened after it is written.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        file.close();
    }
    {
        // The block ends the registry object's life before login reads the same sections.
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        reg.WriteString("BackupDir", backupDir);
        reg.WriteBool("IsAutoBackup", autoBackup);
        reg.WriteInteger("AutoBackupType", 2);
        reg.WriteString("ImageDir", "   ");
        reg.OpenSection("Users\\anna\\Mail");
        // An empty subject, which login is expected to replace with the default text.
        reg.WriteString("Subject", "");
    }
    m_window->LogIn();

    QCOMPARE(UserSettings().IsAutoBackup(), autoBackup);
    QCOMPARE(UserSettings().ImageDir(), QDir::homePath()); // blank: the home folder
    QCOMPARE(UserSettings().MailSubject(), QString("Paldies par pacientu"));
    // The options form's network path field shows the profile folder once login has loaded the
    // settings.
    QCOMPARE(NamedChild<QLineEdit>(m_options.get(), "edNetworkPath")->text(), CurrentProfileFolder);
    QCOMPARE(QFileInfo(copy).size() > 3, copied);
    if (copied) {
        // The copy is a whole database with the patient in it.
        THdbc hdbc;
        hdbc.Attributes = {"DBQ=" + copy};
        THstmt stmt(&hdbc);
        stmt.SetSQL("SELECT count(*) FROM patient");
        stmt.Execute();
        QVERIFY(stmt.Fetch());
        QCOMPARE(stmt.ColInteger(1), 1);
        hdbc.Disconnect();
    }
}

void RecordCommandsTest::changedPatientsReloadTheList()
{
    m_window->LogIn();
    m_window->LogIn(); // a second login connects once
    DM1->setPatient->Locate("Pacid", m_pacid);
    // The spy is attached after login, so only reloads caused by the signal are counted.
    QSignalSpy opened(DM1, &TDM1::patientListOpened);
    emit m_options->patientsChanged();
    // Each reload opens the list anew; it stands on the patient again.
    QList<int> reloads;
    // The current key is read once per reload seen, so no reload or two reloads would change the
    // list's length.
    for (int i = 0; i < opened.count(); ++i)
        reloads.append(m_window->CurrentPatientKey());
    QCOMPARE(reloads, QList<int>{m_pacid});
}

void RecordCommandsTest::optionsMenuWizard_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("user");
    // A completed wizard switches the user to berta; a cancelled one leaves anna.
    QTest::newRow("completed") << true << "berta";
    QTest::newRow("cancelled") << false << "anna";
}

void RecordCommandsTest::optionsMenuWizard()
{
    QFETCH(bool, completed);
    QFETCH(QString, user);
    logIn();
    int logins = 0;
    // Replaced after login, so only a login that the wizard causes is counted.
    m_system.CheckDatabaseSchema = [&logins](THdbc&) { ++logins; };
    m_system.RunUserWizard = [completed](auto&&...) {
        if (completed)
            CurrentUser = "berta";
        return completed;
    };
    QAction* item = nullptr;
    // The menu item is found by its text; if several match, the last one wins.
    for (QAction* action : m_window->findChildren<QAction*>()) {
        if (action->text() == QString("&Jauna Lietotāja Palīgs..."))
            item = action;
    }
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    item->trigger();
    // Login is repeated only when the wizard completes.
    QCOMPARE(logins, completed ? 1 : 0);
    QCOMPARE(CurrentUser, user);
    MyRegistry reg;
    reg.OpenSection("Options");
    // The last user stored in the registry follows CurrentUser in both cases.
    QCOMPARE(reg.ReadString("LastUser", ""), user);
}

ORDIVALE_TEST(RecordCommandsTest)
#include "tst_recordcommands.moc"

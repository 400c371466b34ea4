/*
 * Drives the real main window without showing it to a user. Each test builds the window through
 * NewWindow, which copies the practice databases into a temporary program folder, makes a fresh
 * data module, installs it as DM1, and hands the window a TMainWindowSystem. The tests assign that
 * system's login, wizard and quit hooks after NewWindow returns and before FormShow or LogIn. They
 * then check the login flow, page order and menu state, stored settings, record counts, grid text,
 * and how application exceptions turn into scripted message boxes. cleanup clears DM1 before
 * destroying the module it points at.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// The real main window, driven headless through its seams.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartWithoutLastUserRunsWizardAndCancelStoresNothing();
    void loginShowsThePatientListWithTheTitle();
    void loginAskingForNewUserRunsTheWizard();
    void cancelledLoginEndsTheProgram();
    void pageOrderMovedAndRestoredAcrossLogin();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void recordCountTexts();
    void pageMenuCheckFollowsTheShownPage();
    void shownGridToClipboardText();
    void gridWidthsStoredAndRestored();
    void duplicateKeyShowsOnlyItsMessage();
    void databaseErrorAsksAgainWhileReloadFails();
    void dataSetMisuseShowsItsMessageWithoutReload_data();
    void dataSetMisuseShowsItsMessageWithoutReload();

private:
    // A window as the program makes it: the data module follows the window,
    // on a practice database beside the program.
    std::unique_ptr<TfmMain> NewWindow();
    void MakeDataModule();
    QString IniText() const;
    void StoreLastUser(const QString& user);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns the data module; DM1 is a raw alias of it and must be cleared before this is reset.
    std::unique_ptr<TDM1> m_module;
    // The system steps of the window NewWindow makes.
    TMainWindowSystem m_system;
    // Counts QuitProgram calls, which the tests read to see whether the window chose to end the
    // program; init resets it.
    int m_quits = 0;
};

void MainWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The copied databases go under this per-test temporary folder.
    SetProgramFolder(m_dir->path());
    SetApplicationTitle(ApplicationBaseTitle);
    // Tests that call LogIn directly set CurrentUser themselves; clearing it keeps a test from
    // inheriting the previous test's user.
    CurrentUser.clear();
    m_quits = 0;
}

void MainWindowTest::cleanup()
{
    // DM1 goes first so the global never points at a destroyed module.
    DM1 = nullptr;
    m_module.reset();
    m_dir.reset();
}

std::unique_ptr<TfmMain> MainWindowTest::NewWindow()
{
    // Each window its own run: the module of the last one goes first.
    DM1 = nullptr;
    m_module.reset();
    // A fresh system drops any hooks a previous window in the same test had; only QuitProgram is
    // set here, and the tests add the rest.
    m_system = TMainWindowSystem();
    m_system.QuitProgram = [this] { ++m_quits; };
    MakeDataModule();
    return std::make_unique<TfmMain>(*m_module, m_system);
}

void MainWindowTest::MakeDataModule()
{
    const QDir program(TestSupport::programDir());
    const QDir folder(m_dir->path());
    // QFile::copy does not overwrite, so a second window in one test keeps the first copy.
    QFile::copy(program.filePath("dati.mdb"), folder.filePath("dati.mdb"));
    folder.mkpath("anna");
    const QString database = folder.filePath("anna/tervix.mdb");
    // The user database is copied only when it is absent, so changes made by one window stay for
    // the next window of the same test.
    if (!QFile::exists(database)) {
        QFile::copy(program.filePath("tervix.mdb"), database);
        // The copy is made owner read/write, so it can be written even if the source file is
        // read-only.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    m_module = std::make_unique<TDM1>();
    DM1 = m_module.get();
    // The connection's DBQ attribute points the module at the copied user database.
    DM1->Hdbc1->Attributes = {"DBQ=" + database};
}

QString MainWindowTest::IniText() const
{
    QFile file(MyRegistry::SettingsFilePath());
    // A missing settings file reads as empty text, which the first-start test takes to mean
    // nothing was stored.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void MainWindowTest::StoreLastUser(const QString& user)
{
    MyRegistry reg;
    reg.OpenSection("Options");
    reg.WriteString("LastUser", user);
}

void MainWindowTest::firstStartWithoutLastUserRunsWizardAndCancelStoresNothing()
{
    auto window = NewWindow();
    int logins = 0;
    int wizards = 0;
    m_system.RunLoginDialog = [&](QWidget*, THdbc&) {
        ++logins;
        return TfmMain::LoginResult::Ok;
    };
    m_system.RunUserWizard = [&](auto&&...) {
        ++wizards;
        return false;
    };
    // With no LastUser stored, FormShow runs the wizard instead of the login dialog; the wizard's
    // false ends the program through one QuitProgram call, and the window stays hidden and logged
    // out.
    window->FormShow();
    QCOMPARE(logins, 0);
    QCOMPARE(wizards, 1);
    QCOMPARE(m_quits, 1);
    QVERIFY(!window->LoggedIn());
    QVERIFY(!window->isVisible());
    window->close();
    window.reset();
    // The settings file is read only after the window is closed and destroyed, so writes made then
    // are caught too.
    const QString ini = IniText();
    for (const char* stored : {"Screen", "TopButtons", "Grids", "ActiveTab"})
        QVERIFY2(!ini.contains(stored), stored);
}

void MainWindowTest::loginShowsThePatientListWithTheTitle()
{
    StoreLastUser("anna");
    auto window = NewWindow();
    m_system.RunLoginDialog = [](QWidget*, THdbc&) { return TfmMain::LoginResult::Ok; };
    window->FormShow();
    QVERIFY(window->LoggedIn());
    QVERIFY(window->isVisible());
    // The window and the global application title get the same text at login.
    QCOMPARE(window->windowTitle(), QString("Ordivale 2.7.2"));
    QCOMPARE(ApplicationTitle(), QString("Ordivale 2.7.2"));
    // Page tag 0 is shown first with its button checked, out of 19 pages.
    QCOMPARE(window->ActivePageTag(), 0);
    QVERIFY(window->PageButton(0)->isChecked());
    QCOMPARE(window->PageCount(), 19);
    QCOMPARE(m_quits, 0);
    MyRegistry reg;
    reg.OpenSection("Options");
    // A successful login writes the user back as LastUser.
    QCOMPARE(reg.ReadString("LastUser", ""), QString("anna"));
}

void MainWindowTest::loginAskingForNewUserRunsTheWizard()
{
    StoreLastUser("anna");
    auto window = NewWindow();
    // NewUser from the login dialog hands over to the wizard, and the user the wizard puts in
    // CurrentUser becomes the stored LastUser.
    m_system.RunLoginDialog = [](QWidget*, THdbc&) { return TfmMain::LoginResult::NewUser; };
    m_system.RunUserWizard = [](auto&&...) {
        CurrentUser = "berta";
        return true;
    };
    window->FormShow();
    QVERIFY(window->LoggedIn());
    MyRegistry reg;
    reg.OpenSection("Options");
    QCOMPARE(reg.ReadString("LastUser", ""), QString("berta"));
}

void MainWindowTest::cancelledLoginEndsTheProgram()
{
    StoreLastUser("anna");
    auto window = NewWindow();
    int wizards = 0;
    m_system.RunLoginDialog = [](QWidget*, THdbc&) { return TfmMain::LoginResult::Cancel; };
    m_system.RunUserWizard = [&](auto&&...) {
        ++wizards;
        return true;
    };
    window->FormShow();
    // Cancel quits once without offering the wizard.
    QCOMPARE(wizards, 0);
    QCOMPARE(m_quits, 1);
    QVERIFY(!window->LoggedIn());
}

void MainWindowTest::pageOrderMovedAndRestoredAcrossLogin()
{
    CurrentUser = "anna";
    {
        auto window = NewWindow();
        // LogIn skips FormShow and its dialogs and uses the CurrentUser set above.
        window->LogIn();
        QAbstractButton* samaksa = window->PageButton(5);
        // Page buttons stand 24 pixels apart, so button 5 starts at 120.
        QCOMPARE(samaksa->y(), 5 * 24);
        window->MovePageButton(samaksa, -1);
        window->MovePageButton(samaksa, -1);
        // Two moves up take button 5 from 120 to 72, swapping first with 4 and then with 3, which
        // drops to 96.
        QCOMPARE(samaksa->y(), 3 * 24);
        QCOMPARE(window->PageButton(3)->y(), 4 * 24);
        // The top button goes no higher.
        window->MovePageButton(window->PageButton(0), -1);
        QCOMPARE(window->PageButton(0)->y(), 0);
        // Closing saves the order under the user's TopButtons section.
        QVERIFY(window->close());
    }
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\TopButtons");
    // Keys are positions and values are button indexes: position 3 holds button 5, position 4
    // holds 3, and position 5 holds 4.
    QCOMPARE(reg.ReadInteger("3", -1), 5);
    QCOMPARE(reg.ReadInteger("4", -1), 3);
    QCOMPARE(reg.ReadInteger("5", -1), 4);

    auto next = NewWindow();
    next->LogIn();
    QCOMPARE(next->PageButton(5)->y(), 3 * 24);
    // A new window for the same user reads the order back, and unmoved buttons such as 18 keep
    // their places.
    QCOMPARE(next->PageButton(4)->y(), 5 * 24);
    QCOMPARE(next->PageButton(18)->y(), 18 * 24);
}

void MainWindowTest::unsavedChangesQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("posted");
    // Yes posts the edit and lets the page change, No drops the edit and still changes the page,
    // and Cancel keeps both.
    QTest::newRow("yes posts") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no discards") << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel stays") << int(QMessageBox::Cancel) << false << false;
}

void MainWindowTest::unsavedChangesQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, posted);
    PracticeWindow practice;
    const int pacid = practice.addPatient("Ābele", "Anna");
    TfmMain* window = practice.logIn();
    // The doctor has typed a first name into the patient list, not saved yet.
    const auto startEdit = [] {
        QVERIFY(DM1->setPatient->Edit());
        DM1->setPatient->FieldByName("First")->SetValue("Inese");
    };
    startEdit();
    const auto didPost = [&] { return practice.storedFirstName(pacid) == "Inese"; };

    TestSupport::ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    // ShowPageByTag returns whether the page changed; leaving the list with an edit open asks the
    // question once.
    QCOMPARE(window->ShowPageByTag(3), goesOn);
    QCOMPARE(didPost(), posted);
    QCOMPARE(window->ActivePageTag(), goesOn ? 3 : 0);
    QCOMPARE(messages.texts(), QStringList({"Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?"}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Question);

    // Closing asks the same question, of the list edited again.
    messages.answerNext(QMessageBox::StandardButton(answer));
    // After Yes or No the edit is closed, so the list is shown and edited again; after Cancel the
    // open edit is reused.
    if (!DM1->setPatient->IsEditing()) {
        QVERIFY(window->ShowPageByTag(PatientsPageTag));
        startEdit();
    }
    // FormCloseQuery follows the same answer, allowing the close on Yes or No and refusing it on
    // Cancel.
    QCOMPARE(window->FormCloseQuery(), goesOn);
}

void MainWindowTest::recordCountTexts()
{
    CurrentUser = "anna";
    auto window = NewWindow();
    window->LogIn();
    window->ShowRecordCount(1);
    QCOMPARE(window->RecordCountShown(), QString("1 ieraksts"));
    window->ShowRecordCount(21);
    QCOMPARE(window->RecordCountShown(), QString("21 ieraksti"));
    // A count of -1 clears the shown text.
    window->ShowRecordCount(-1);
    QCOMPARE(window->RecordCountShown(), QString());
}

void MainWindowTest::pageMenuCheckFollowsTheShownPage()
{
    CurrentUser = "anna";
    auto window = NewWindow();
    window->LogIn();
    for (int tag : {3, 4, 13, 18, 2, 1}) {
        // Triggering a page's menu item shows that page, checks only its item among all 19, and
        // enables copying the source on every page except tags 1 and 2.
        window->PageMenuItem(tag)->trigger();
        QCOMPARE(window->ActivePageTag(), tag);
        for (int other = 0; other < 19; ++other)
            QCOMPARE(window->PageMenuItem(other)->isChecked(), other == tag);
        QCOMPARE(Named<QAction>(window, "miCopySource")->isEnabled(), tag != 1 && tag != 2);
    }
    QCOMPARE(window->PageMenuItem(3)->text(), QString("Apskates"));
    QCOMPARE(window->PageMenuItem(18)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    // The page already shown is not shown again.
    QVERIFY(!window->ShowPageByTag(1));
}

void MainWindowTest::shownGridToClipboardText()
{
    CurrentUser = "anna";
    auto window = NewWindow();
    window->LogIn();
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Nr", "Sūdzības"});
    model.appendRow({new QStandardItem("1"), new QStandardItem("pirmā rinda\r\notrā rinda")});
    model.appendRow({new QStandardItem("2"), new QStandardItem(" galvassāpes ")});
    // Grid 3 gets a plain item model, and ShownGridText reads the shown page's grid with the same
    // cell rules GridClipboardText applies.
    window->Grid(3)->setModel(&model);
    QVERIFY(window->ShowPageByTag(3));
    QCOMPARE(window->ShownGridText(), QString("Nr\tSūdzības\r\n1\t\"pirmā rinda\notrā rinda\"\r\n2\tgalvassāpes\r\n"));
    // The stack model is detached from the grid before the page changes.
    window->Grid(3)->setModel(nullptr);
    // The Info page has no grid.
    QVERIFY(window->ShowPageByTag(1));
    // A page without a grid gives empty text.
    QCOMPARE(window->ShownGridText(), QString());
}

void MainWindowTest::gridWidthsStoredAndRestored()
{
    CurrentUser = "anna";
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna\\Grids");
        // Widths are stored per user under Grids, keyed by grid name, 'Col' and column index.
        reg.WriteInteger("DBGrid1Col2", 200);
    }
    // The model has 23 columns, so column 2 exists when the stored width is applied.
    QStandardItemModel model(0, 23);
    {
        auto window = NewWindow();
        window->LogIn();
        window->Grid(0)->setModel(&model);
        // The stored 200 takes effect once the grid has a model.
        QCOMPARE(window->Grid(0)->columnWidth(2), 200);
        window->Grid(0)->setColumnWidth(2, 250);
        window->Grid(0)->setModel(nullptr);
        window->close();
    }
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Grids");
    // Closing the window writes the changed width back.
    QCOMPARE(reg.ReadInteger("DBGrid1Col2", 0), 250);
}

void MainWindowTest::duplicateKeyShowsOnlyItsMessage()
{
    PracticeWindow practice;
    TfmMain* window = practice.logIn();
    // A reload would open the patient list again.
    QSignalSpy reloads(DM1, &TDM1::patientListOpened);
    TestSupport::ScriptedMessages messages;
    // A duplicate-key EODBC shows only its fixed text, with the Error icon, and reloads nothing.
    window->AppException(std::make_exception_ptr(EODBC("UNIQUE constraint failed", EODBC::DuplicateKey)));
    QCOMPARE(messages.texts(), QStringList({"Ieraksti dublējas"}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(reloads.count(), 0);
}

void MainWindowTest::databaseErrorAsksAgainWhileReloadFails()
{
    // Each reload opens the patient list again, on its one patient.
    QList<int> reloadedAt;
    PracticeWindow practice;
    practice.execute("INSERT INTO patient (Pacid, Last) VALUES (42, 'Ābele')");
    TfmMain* window = practice.logIn();
    QVERIFY(window->ShowPageByTag(3));
    connect(DM1, &TDM1::patientListOpened, this,
        [&reloadedAt, window] { reloadedAt.append(window->CurrentPatientKey()); });
    // The first reload cannot read the check-ups: their table is away until
    // the question comes again.
    practice.execute("ALTER TABLE checkup RENAME TO checkup_away");
    const QString question = "Datubāzes kļūda: \"disk I/O error\"\nVai vēlaties pārlādēt datus?";
    {
        TestSupport::ScriptedMessages messages({QMessageBox::Yes, QMessageBox::Yes});
        // The callback gets the index of the message being shown, and index 1 is the second
        // question.
        messages.whileShown([&practice](int index) {
            if (index == 1)
                practice.execute("ALTER TABLE checkup_away RENAME TO checkup");
        });
        window->AppException(
            std::make_exception_ptr(EODBC("[Microsoft][ODBC Microsoft Access Driver] disk I/O error")));
        QCOMPARE(messages.texts(), QStringList({question, question}));
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
        // Each Yes reloads once, and both reloads come back to patient 42.
        QCOMPARE(reloadedAt, QList<int>({42, 42}));
    }
    {
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        // A No asks once and reloads nothing; its two bracketed sources are stripped the same way.
        window->AppException(std::make_exception_ptr(EODBC("[a][b] disk I/O error")));
        QCOMPARE(messages.texts(), QStringList({question}));
        QCOMPARE(reloadedAt.size(), 2);
    }
}

void MainWindowTest::dataSetMisuseShowsItsMessageWithoutReload_data()
{
    QTest::addColumn<int>("misuse");
    QTest::addColumn<QString>("message");
    // Case 0 looks up a field that does not exist, case 1 writes a field without Edit, and case 2
    // calls Edit on a read-only set.
    QTest::newRow("missing field") << 0 << "Lauks \"Nav\" nav atrasts datu kopā setPatient.";
    QTest::newRow("write outside an edit") << 1 << "Datu kopa setPatient netiek rediģēta.";
    QTest::newRow("read-only data set") << 2 << "Datu kopu setPatient var tikai lasīt.";
}

void MainWindowTest::dataSetMisuseShowsItsMessageWithoutReload()
{
    QFETCH(int, misuse);
    QFETCH(QString, message);
    // This data set is separate from the module's and has its own database.
    const QString file = m_dir->filePath("misuse.mdb");
    QVERIFY(TestSupport::CreateDatabase(file,
        {"CREATE TABLE patient (Pacid INTEGER PRIMARY KEY, Last VARCHAR(30))",
            "INSERT INTO patient VALUES (1, 'Bērziņš')"}));
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    TOEDataSet patients(&hdbc);
    // The object name is the one the expected messages quote.
    patients.setObjectName("setPatient");
    patients.SetSQL("SELECT * FROM patient");
    patients.TableName = "patient";
    patients.Open();
    PracticeWindow practice;
    TfmMain* window = practice.logIn();
    // A reload would open the patient list again.
    QSignalSpy reloads(DM1, &TDM1::patientListOpened);
    TestSupport::ScriptedMessages messages;
    // A programming error inside an event the application delivers.
    QTimer::singleShot(0, window, [&] {
        if (misuse == 0)
            patients.FieldByName("Nav");
        if (misuse == 1)
            patients.FieldByName("Last")->SetValue("Kalniņš");
        patients.ReadOnly = true;
        patients.Edit();
    });
    // QTRY_COMPARE spins the event loop until the timer has fired and the message is shown.
    QTRY_COMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(reloads.count(), 0);
}

ORDIVALE_TEST(MainWindowTest)
#include "tst_mainwindow.moc"

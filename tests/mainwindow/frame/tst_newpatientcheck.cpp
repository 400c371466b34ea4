/*
 * Tests the add-patient check dialog opened from the logged-in patient list. init seeds three
 * patients, one of them with a personal code. Each test logs in, registers a WhenShown callback
 * that drives the modal dialog by typing, searching and pressing keys, and then triggers the
 * insert action or navigator button that opens it. After the dialog closes, the test checks the
 * data set's state, the current and listed patients, the database row count and the record count
 * text. The rules pinned down are what a search lists, which button Enter presses after a search,
 * and that cancelling or viewing adds no row.
 */
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/dialogAddPatient.h"
#include "mainwindow/frame/main.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using TestSupport::ScriptedMessages;

// A new patient from the patient list, as a user adds one: "&Jauns" opens
// the program's own check dialog through the data module's new-row rule,
// which lists the patients already registered.
class NewPatientCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registeredPatientIsListed_data();
    void registeredPatientIsListed();
    void viewMovesTheListToThePatient();
    void nobodyFoundShowsNoRow();
    void enterAfterAValidNewCodeAdds();
    void enterAfterSearchFollowsItsResult_data();
    void enterAfterSearchFollowsItsResult();
    void enterAfterAClickedSearchFollowsItsResult_data();
    void enterAfterAClickedSearchFollowsItsResult();
    void recordCountFollowsAddsAndDeletes();
    void firstPatientShowsCountAndAge();
    void patientDeleteDefaultsToNo();

private:
    // The rows of the dialog's result grid: surname and key.
    static QList<std::pair<QString, int>> listed(TfmDlgAddPatient* dialog);
    static void typeInto(QLineEdit* edit, const QString& text);

    // Made fresh in init with three patients and destroyed in cleanup.
    std::unique_ptr<PracticeWindow> m_practice;
    // Key of the patient holding BerzinsCode, the one a matching search should list.
    int m_berzins = 0;
};

namespace {
// Stored with its hyphen, while the tests type digits only and the dialog's mask places the
// hyphen.
const QString BerzinsCode = QStringLiteral("150385-12346");
} // namespace

void NewPatientCheckTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_practice->addPatient(QStringLiteral("Ābele"), QStringLiteral("Anna"));
    m_berzins = m_practice->addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Jānis"));
    // The code is set with a parameterised UPDATE once the patient exists.
    m_practice->execute(QStringLiteral("UPDATE patient SET Socsec = ? WHERE Pacid = ?"), {BerzinsCode, m_berzins});
    m_practice->addPatient(QStringLiteral("Zariņš"), QStringLiteral("Pēteris"));
}

void NewPatientCheckTest::cleanup()
{
    m_practice.reset();
}

QList<std::pair<QString, int>> NewPatientCheckTest::listed(TfmDlgAddPatient* dialog)
{
    QList<std::pair<QString, int>> rows;
    // Column 0 is read as the surname and column 4 as the key, and rows lacking either item are
    // skipped.
    for (int row = 0; row < dialog->asgAdd->rowCount(); ++row) {
        const QTableWidgetItem* last = dialog->asgAdd->item(row, 0);
        const QTableWidgetItem* key = dialog->asgAdd->item(row, 4);
        if (last && key)
            rows.append({last->text(), key->text().toInt()});
    }
    return rows;
}

void NewPatientCheckTest::typeInto(QLineEdit* edit, const QString& text)
{
    // The focus comes first so the keys reach this edit, and the cursor goes to the start so a
    // mask fills from its first place.
    edit->setFocus();
    edit->setCursorPosition(0);
    TestSupport::typeText(edit, text);
}

void NewPatientCheckTest::registeredPatientIsListed_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("code");
    // A lowercase start of the surname finds the stored capitalised one.
    QTest::newRow("surname bēr") << "bēr"
                                 << "";
    QTest::newRow("whole code") << ""
                                << "15038512346";
    // The mask reads "1503  -     ": the digits typed so far.
    QTest::newRow("first digits of the code") << ""
                                              << "1503";
}

void NewPatientCheckTest::registeredPatientIsListed()
{
    QFETCH(QString, surname);
    QFETCH(QString, code);
    TfmMain* window = m_practice->logIn();
    QList<std::pair<QString, int>> found;
    // The callback runs while the modal dialog is up, so its results are copied out before Cancel
    // closes it.
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        if (!surname.isEmpty())
            typeInto(dialog->edLast, surname);
        if (!code.isEmpty())
            typeInto(dialog->edPCode, code);
        // Leaving the field searches.
        dialog->edFirst->setFocus();
        found = listed(dialog);
        dialog->btCancel->click();
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    // Each way of searching lists only the one matching patient, with its key.
    QCOMPARE(found, (QList<std::pair<QString, int>>{{QStringLiteral("Bērziņš"), m_berzins}}));
    // Cancelled: no new row.
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(m_practice->listedSurnames().size(), 3);
}

void NewPatientCheckTest::viewMovesTheListToThePatient()
{
    TfmMain* window = m_practice->logIn();
    QCOMPARE(m_practice->currentSurname(), QString("Ābele"));
    bool viewDefault = false;
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        typeInto(dialog->edLast, QStringLiteral("bērz"));
        // After a search with results the view button becomes the default, so Return in the grid
        // views rather than adds.
        dialog->btFind->click();
        viewDefault = dialog->btView->isDefault();
        // Enter after "&Meklēt" with a result views the patient.
        QTest::keyClick(dialog->asgAdd, Qt::Key_Return);
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    QVERIFY(viewDefault);
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    // Viewing moves the list's current patient, and the table still holds three rows.
    QCOMPARE(m_practice->currentSurname(), QString("Bērziņš"));
    QCOMPARE(m_practice->listedSurnames().size(), 3);
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM patient")), QString("3"));
}

void NewPatientCheckTest::nobodyFoundShowsNoRow()
{
    TfmMain* window = m_practice->logIn();
    int rowsAtOpen = -1;
    int rowsAfterMiss = -1;
    int rowsAfterHit = -1;
    bool viewAfterMiss = true;
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        // The grid starts empty, and a search that finds nobody leaves it empty and disables the
        // view button.
        rowsAtOpen = dialog->asgAdd->rowCount();
        typeInto(dialog->edLast, QStringLiteral("Zvaigzne"));
        dialog->btFind->click();
        rowsAfterMiss = dialog->asgAdd->rowCount();
        viewAfterMiss = dialog->btView->isEnabled();
        dialog->edLast->clear();
        // The surname is cleared and retyped, and 'zar' finds one patient.
        typeInto(dialog->edLast, QStringLiteral("zar"));
        dialog->btFind->click();
        rowsAfterHit = dialog->asgAdd->rowCount();
        dialog->btCancel->click();
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    QCOMPARE(rowsAtOpen, 0);
    QCOMPARE(rowsAfterMiss, 0);
    QVERIFY(!viewAfterMiss);
    QCOMPARE(rowsAfterHit, 1);
}

void NewPatientCheckTest::enterAfterAValidNewCodeAdds()
{
    TfmMain* window = m_practice->logIn();
    int searches = 0;
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        typeInto(dialog->edLast, QStringLiteral("Kalniņa"));
        typeInto(dialog->edFirst, QStringLiteral("Ilze"));
        // A valid code of nobody registered: the search finds none and the
        // add button takes the focus, so Enter adds.
        typeInto(dialog->edPCode, QStringLiteral("01019010001"));
        // Connected only after the typing, so the count shows that Return itself runs no search.
        connect(dialog->btFind, &QPushButton::clicked, dialog, [&] { ++searches; });
        QVERIFY(dialog->btAdd->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    QCOMPARE(searches, 0);
    // Return adds: the set is in insert with the typed surname and with the code stored with its
    // hyphen.
    QCOMPARE(DM1->setPatient->State(), dsInsert);
    QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("Last"))->AsString(), QString("Kalniņa"));
    QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("Socsec"))->AsString(), QString("010190-10001"));
    QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("Dat"))->AsDate(), QDate(1990, 1, 1));
    // The new patient's address is typed next.
    QCOMPARE(window->focusWidget(), window->findChild<QWidget*>(QStringLiteral("DBEdit6")));
}

void NewPatientCheckTest::enterAfterSearchFollowsItsResult_data()
{
    QTest::addColumn<QString>("firstSearch");
    QTest::addColumn<QString>("secondSearch");
    QTest::addColumn<bool>("views");
    // The grid holds Bērziņš from the first search, the second finds none.
    QTest::newRow("rows, then none: adds") << "bērz"
                                           << "bērzs" << false;
    // In both rows the default button follows the latest search only, not what the grid held
    // before.
    QTest::newRow("none, then rows: views") << "bērzs"
                                            << "bērz" << true;
}

void NewPatientCheckTest::enterAfterSearchFollowsItsResult()
{
    QFETCH(QString, firstSearch);
    QFETCH(QString, secondSearch);
    QFETCH(bool, views);
    TfmMain* window = m_practice->logIn();
    int searches = 0;
    bool defaultFollowed = false;
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        connect(dialog->btFind, &QPushButton::clicked, dialog, [&] { ++searches; });
        typeInto(dialog->edFirst, QStringLiteral("Jānis"));
        typeInto(dialog->edLast, firstSearch);
        // "&Meklēt" by its key: the focus stays in the surname.
        QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
        // Waits, processing events, until the count reaches 1.
        QTRY_COMPARE(searches, 1);
        // Ctrl+A selects the surname so the second search text replaces it.
        QTest::keyClick(dialog->edLast, Qt::Key_A, Qt::ControlModifier);
        TestSupport::typeText(dialog->edLast, secondSearch);
        QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(searches, 2);
        // 'bērz' finds one row and 'bērzs' finds none.
        QCOMPARE(dialog->asgAdd->rowCount(), views ? 1 : 0);
        defaultFollowed = (views ? dialog->btView : dialog->btAdd)->isDefault();
        QVERIFY(dialog->edLast->hasFocus());
        // Return in the surname edit presses whichever default button the second search chose.
        QTest::keyClick(dialog->edLast, Qt::Key_Return);
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    QVERIFY(defaultFollowed);
    if (views) {
        QCOMPARE(DM1->setPatient->State(), dsBrowse);
        QCOMPARE(m_practice->currentSurname(), QString("Bērziņš"));
    } else {
        QCOMPARE(DM1->setPatient->State(), dsInsert);
        // On adding, the last typed surname and the first name go into the new row, and Cancel
        // drops the insert before the count check.
        QCOMPARE(m_practice->currentSurname(), secondSearch);
        QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("First"))->AsString(), QString("Jānis"));
        DM1->setPatient->Cancel();
    }
    // No path here writes a patient, so the count stays three.
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM patient")), QString("3"));
}

void NewPatientCheckTest::enterAfterAClickedSearchFollowsItsResult_data()
{
    QTest::addColumn<bool>("bySpace");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("views");
    QTest::newRow("mouse, a patient found: views") << false << "bērz" << true;
    QTest::newRow("mouse, nobody found: adds") << false << "bērzs" << false;
    QTest::newRow("Space, a patient found: views") << true << "bērz" << true;
    QTest::newRow("Space, nobody found: adds") << true << "bērzs" << false;
}

void NewPatientCheckTest::enterAfterAClickedSearchFollowsItsResult()
{
    QFETCH(bool, bySpace);
    QFETCH(QString, surname);
    QFETCH(bool, views);
    TfmMain* window = m_practice->logIn();
    int searches = 0;
    bool findKeptFocus = false;
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        typeInto(dialog->edFirst, QStringLiteral("Jānis"));
        typeInto(dialog->edLast, surname);
        connect(dialog->btFind, &QPushButton::clicked, dialog, [&] { ++searches; });
        if (bySpace) {
            // The user tabs onto the button, which leaves the surname.
            dialog->btFind->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->btFind, Qt::Key_Space);
        } else {
            QTest::mouseClick(dialog->btFind, Qt::LeftButton);
        }
        // Exactly one click reached the button either way.
        QCOMPARE(searches, 1);
        QCOMPARE(dialog->asgAdd->rowCount(), views ? 1 : 0);
        // The button keeps the focus; Enter does what its search found.
        findKeptFocus = dialog->btFind->hasFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    QVERIFY(findKeptFocus);
    // Return did not click the search button again.
    QCOMPARE(searches, 1);
    if (views) {
        QCOMPARE(DM1->setPatient->State(), dsBrowse);
        QCOMPARE(m_practice->currentSurname(), QString("Bērziņš"));
    } else {
        QCOMPARE(DM1->setPatient->State(), dsInsert);
        QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("Last"))->AsString(), surname);
        QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("First"))->AsString(), QString("Jānis"));
        DM1->setPatient->Cancel();
    }
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM patient")), QString("3"));
}

void NewPatientCheckTest::recordCountFollowsAddsAndDeletes()
{
    TfmMain* window = m_practice->logIn();
    // The three seeded patients show in the record count.
    QCOMPARE(window->RecordCountShown(), QString("3 ieraksti"));
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        typeInto(dialog->edLast, QStringLiteral("Kalniņa"));
        typeInto(dialog->edFirst, QStringLiteral("Ilze"));
        // Add closes the dialog and leaves an insert, which actDBPost then saves.
        dialog->btAdd->click();
    });
    Named<QAction>(window, "actDBInsert")->trigger();
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(window->RecordCountShown(), QString("4 ieraksti"));

    ScriptedMessages messages({QMessageBox::Yes});
    // Delete asks first, and the scripted Yes lets it go ahead, dropping the count back to three.
    Named<TDBNavigator>(window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbDelete)->click();
    QCOMPARE(messages.texts(), QStringList{"Vai vēlaties dzēst ierakstu?"});
    QCOMPARE(window->RecordCountShown(), QString("3 ieraksti"));
}

void NewPatientCheckTest::firstPatientShowsCountAndAge()
{
    // The table is emptied before login, so the count starts at zero and the added row is the
    // first.
    m_practice->execute(QStringLiteral("DELETE FROM patient"));
    TfmMain* window = m_practice->logIn();
    QCOMPARE(window->RecordCountShown(), QString("0 ieraksti"));
    WhenShown<TfmDlgAddPatient>([&](TfmDlgAddPatient* dialog) {
        typeInto(dialog->edLast, QStringLiteral("Kalniņa"));
        typeInto(dialog->edFirst, QStringLiteral("Ilze"));
        typeInto(dialog->edPCode, QStringLiteral("01019010001"));
        // Return goes to the add button, where the valid new code put the focus, and adds.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // The navigator's insert button opens the same dialog as actDBInsert.
    Named<TDBNavigator>(window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbInsert)->click();
    QCOMPARE(DM1->setPatient->State(), dsInsert);
    Named<TDBNavigator>(window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbPost)->click();
    QCOMPARE(DM1->setPatient->State(), dsBrowse);

    QCOMPARE(window->RecordCountShown(), QString("1 ieraksts"));
    const auto* age = window->findChild<QLabel*>(QStringLiteral("lbAge"));
    QVERIFY(age);
    // The expected age comes from TDM1::AgeText on the code's birth date and today, so the test
    // does not depend on the run date.
    QCOMPARE(age->text(), TDM1::AgeText(QDate(1990, 1, 1), QDate::currentDate()));
    // With a patient present, the check-up page button is enabled.
    QVERIFY(window->PageButton(CheckupPageTag)->isEnabled());
}

void NewPatientCheckTest::patientDeleteDefaultsToNo()
{
    TfmMain* window = m_practice->logIn();
    ScriptedMessages messages({QMessageBox::No});
    Named<TDBNavigator>(window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbDelete)->click();
    QCOMPARE(messages.shown().size(), 1);
    // No is the delete question's default button, and answering No keeps all three patients and
    // the count.
    QCOMPARE(messages.shown().first().defaultButton, QMessageBox::No);
    QCOMPARE(m_practice->listedSurnames().size(), 3);
    QCOMPARE(window->RecordCountShown(), QString("3 ieraksti"));
}

ORDIVALE_TEST(NewPatientCheckTest)
#include "tst_newpatientcheck.moc"

/*
 * Drives the real main window over a fresh practice database and checks that each action that
 * would end an unsaved patient or record edit asks the unsaved-changes question first. Those
 * actions are closing, sorting, switching pages, the user wizard, reload, Post and Esc. Each test
 * row gets its own PracticeWindow with two patients from init, and cleanup destroys it. A row logs
 * in, types into an editor, queues message-box answers with ScriptedMessages, performs the user's
 * action, then compares the texts shown, the dataset state, the editor text and the value read
 * back by SQL. Failed saves are made by refusing updates, and once updates are accepted again the
 * same edit must still save.
 */
#include "core/controls/DBGrid.h"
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
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

using TestSupport::ScriptedMessages;

// A patient's edit that is not saved yet, met by everything that would end
// it: closing the window, sorting the list, another page, the wizard. The
// real window over a real practice database, under the program's own
// application class; the user's path (typing, clicking, close()).
class UnsavedChangesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row, so no test sees another's typed text, refused table or dataset
    // state.
    void init();
    void cleanup();
    void closeKeepsTheEditUnlessItIsSavedOrDropped_data();
    void closeKeepsTheEditUnlessItIsSavedOrDropped();
    void sortingAsksFirst_data();
    void sortingAsksFirst();
    void refusedSwitchLeavesButtonAndPageInStep_data();
    void refusedSwitchLeavesButtonAndPageInStep();
    void wizardFromTheMenuAsksFirst_data();
    void wizardFromTheMenuAsksFirst();
    void recordEditLivesThroughAFailedSaveAtClose_data();
    void recordEditLivesThroughAFailedSaveAtClose();
    void reloadOnARecordPageAsksFirst_data();
    void reloadOnARecordPageAsksFirst();
    void reloadAfterAFailedSaveDropsTheEdit();
    void escNeverDropsTheRow_data();
    void escNeverDropsTheRow();

private:
    // Logs in over two patients and types an address for the first one.
    TfmMain* logInAndTypeAddress();
    // Looks the editor up by object name on every call; findChild gives null if the window has no
    // such child.
    QLineEdit* address() const;
    // Reads the committed address from the database, not the editor, so an empty result means
    // nothing was saved.
    QString storedAddress();

    // Owns the window and its database for one test row; cleanup resets it so each row starts from
    // nothing.
    std::unique_ptr<PracticeWindow> m_practice;
    // Id of the first patient; every stored value and record below is read or written for this
    // patient.
    int m_pacid = 0;
};

namespace {
// Compared exactly with the first message each test shows, so any wording change in the window
// breaks these tests.
const QString UnsavedQuestion = QStringLiteral("Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?");
const QString TypedAddress = QStringLiteral("Rīga, Ķīpsalas iela 6");

// Typed into record-page editors and compared both with what the editor shows and with the column
// read back.
const QString TypedRecordText = QStringLiteral("Ārste Ķirse");

// What an editor of a record page shows, whatever its kind.
QString ShownText(const QWidget* editor)
{
    // Tries the plain-text memo, then the combo's current text, then a line edit; any other widget
    // yields an empty string, so a comparison with typed text then fails.
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(editor))
        return memo->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    return QString();
}

// Matched by prefix and phrase, not whole text; the phrase is the one the insert trigger in
// recordEditLivesThroughAFailedSaveAtClose raises.
bool IsDatabaseError(const QString& text)
{
    return text.startsWith(QStringLiteral("Datubāzes kļūda: \""))
        && text.contains(QStringLiteral("ieraksts ir slēgts"));
}
} // namespace

void UnsavedChangesTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    // Only the first patient's id is kept; the second patient gives the list two rows, so a sort
    // by surname has an order to change.
    m_pacid = m_practice->addPatient(QStringLiteral("Ābele"), QStringLiteral("Anna"));
    m_practice->addPatient(QStringLiteral("Zariņš"), QStringLiteral("Jānis"));
}

void UnsavedChangesTest::cleanup()
{
    m_practice.reset();
}

TfmMain* UnsavedChangesTest::logInAndTypeAddress()
{
    TfmMain* window = m_practice->logIn();
    // Focus goes to the address editor first so the typed keys land in it and put the patient set
    // into edit.
    address()->setFocus();
    TestSupport::typeText(address(), TypedAddress);
    return window;
}

QLineEdit* UnsavedChangesTest::address() const
{
    return m_practice->window()->findChild<QLineEdit*>(QStringLiteral("DBEdit6"));
}

QString UnsavedChangesTest::storedAddress()
{
    return m_practice->storedValue(QStringLiteral("SELECT Address FROM patient WHERE Pacid = ?"), m_pacid);
}

void UnsavedChangesTest::closeKeepsTheEditUnlessItIsSavedOrDropped_data()
{
    // A list because a failed save shows a second message, the database error; the answers are
    // used in order, one per message.
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("stored");
    // Yes stores the typed address and closes; No and Cancel leave the stored address empty, and
    // only No closes.
    QTest::newRow("Yes saves and closes") << QList{QMessageBox::Yes} << false << true << TypedAddress;
    QTest::newRow("No closes without it") << QList{QMessageBox::No} << false << true << QString();
    QTest::newRow("Cancel stays") << QList{QMessageBox::Cancel} << false << false << QString();
    // The database refuses the row: its error is shown (no reload) and the
    // window stays with the edit.
    QTest::newRow("failed save stays") << QList{QMessageBox::Yes, QMessageBox::No} << true << false << QString();
}

void UnsavedChangesTest::closeKeepsTheEditUnlessItIsSavedOrDropped()
{
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(bool, refused);
    QFETCH(bool, closes);
    QFETCH(QString, stored);
    TfmMain* window = logInAndTypeAddress();
    // Refusal is set after typing, so the edit exists before the save is tried at close.
    if (refused)
        m_practice->refuseUpdates(QStringLiteral("patient"));

    ScriptedMessages messages(answers);
    QCOMPARE(window->close(), closes);
    QCOMPARE(messages.texts().value(0), UnsavedQuestion);
    // As many messages as answers: no extra question or error may appear beyond the scripted ones.
    QCOMPARE(messages.shown().size(), answers.size());
    if (refused)
        QVERIFY2(IsDatabaseError(messages.texts().value(1)), qPrintable(messages.texts().value(1)));
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(storedAddress(), stored);
    if (closes)
        return;

    // Nothing typed is lost: the edit and its text stand, and once the
    // database takes rows again the save goes through.
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(address()->text(), TypedAddress);
    if (refused)
        m_practice->acceptUpdates(QStringLiteral("patient"));
    // Queues Yes for the second close, which must now save the very edit the first close kept.
    messages.answerNext(QMessageBox::Yes);
    QVERIFY(window->close());
    QCOMPARE(storedAddress(), TypedAddress);
}

void UnsavedChangesTest::sortingAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Yes saves and sorts") << int(QMessageBox::Yes) << true << TypedAddress;
    QTest::newRow("No sorts without it") << int(QMessageBox::No) << true << QString();
    QTest::newRow("Cancel keeps the edit") << int(QMessageBox::Cancel) << false << QString();
}

void UnsavedChangesTest::sortingAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, sorted);
    QFETCH(QString, stored);
    TfmMain* window = logInAndTypeAddress();
    TDBGrid* grid = window->Grid(0);
    // The set's SQL before the click; a changed SQL afterwards is taken as proof that the sort
    // ran.
    const QString before = DM1->setPatient->SQL();

    // The user clicks the "Uzvārds" title.
    ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    QHeaderView* titles = grid->horizontalHeader();
    // Column 2 is checked to carry the surname title before clicking, so a reordered grid fails
    // here instead of sorting the wrong column.
    const int column = 2;
    QCOMPARE(grid->ColumnTitle(column), QString("Uzvārds"));
    // Clicks 5 pixels into the section and halfway down the header, inside the title rather than
    // on its left edge.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
        QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    QCOMPARE(messages.texts(), QStringList{UnsavedQuestion});
    QCOMPARE(DM1->setPatient->SQL() != before, sorted);
    QCOMPARE(storedAddress(), stored);
    if (sorted) {
        QCOMPARE(DM1->setPatient->State(), dsBrowse);
        // After the sort the current row is still the first patient, whose address was typed.
        QCOMPARE(m_practice->currentSurname(), QString("Ābele"));
    } else {
        QCOMPARE(DM1->setPatient->State(), dsEdit);
        QCOMPARE(address()->text(), TypedAddress);
    }
}

void UnsavedChangesTest::refusedSwitchLeavesButtonAndPageInStep_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<bool>("refused");
    QTest::newRow("button, Cancel") << false << QList{QMessageBox::Cancel} << false;
    QTest::newRow("button, failed save") << false << QList{QMessageBox::Yes, QMessageBox::No} << true;
    QTest::newRow("menu, Cancel") << true << QList{QMessageBox::Cancel} << false;
    QTest::newRow("menu, failed save") << true << QList{QMessageBox::Yes, QMessageBox::No} << true;
}

void UnsavedChangesTest::refusedSwitchLeavesButtonAndPageInStep()
{
    QFETCH(bool, byMenu);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(bool, refused);
    TfmMain* window = logInAndTypeAddress();
    if (refused)
        m_practice->refuseUpdates(QStringLiteral("patient"));

    ScriptedMessages messages(answers);
    // Page tag 3 is the check-up page; page 0 is the patient page the edit was made on.
    constexpr int checkupPage = 3;
    window->activateWindow();
    // Waits for activation so the Alt+4 key click reaches the window's menu shortcut.
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (byMenu) // its shortcut, Alt+4
        QTest::keyClick(window, Qt::Key_4, Qt::AltModifier);
    else
        QTest::mouseClick(window->PageButton(checkupPage), Qt::LeftButton);
    QCOMPARE(messages.shown().size(), answers.size());

    // Both a Cancel and a failed save must leave the tag, button, menu item and shown data source
    // all on page 0, with the edit still open.
    QCOMPARE(window->ActivePageTag(), 0);
    QVERIFY(window->PageButton(0)->isChecked());
    QVERIFY(!window->PageButton(checkupPage)->isChecked());
    QVERIFY(window->PageMenuItem(0)->isChecked());
    QVERIFY(!window->PageMenuItem(checkupPage)->isChecked());
    QCOMPARE(window->ShownSource(), DM1->dsPatient);
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(address()->text(), TypedAddress);
}

void UnsavedChangesTest::wizardFromTheMenuAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("wizardRuns");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Yes saves, then the wizard") << int(QMessageBox::Yes) << true << TypedAddress;
    QTest::newRow("No drops it, then the wizard") << int(QMessageBox::No) << true << QString();
    QTest::newRow("Cancel: no wizard") << int(QMessageBox::Cancel) << false << QString();
}

void UnsavedChangesTest::wizardFromTheMenuAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, wizardRuns);
    QFETCH(QString, stored);
    TfmMain* window = logInAndTypeAddress();
    int wizards = 0;
    // The user gives the wizard up: the same user stays logged in.
    m_practice->system().RunUserWizard = [&](auto&&...) {
        ++wizards;
        return false;
    };

    ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    QAction* item = nullptr;
    // Searches every top-level menu's submenu for the entry by its text, mnemonic ampersand
    // included; if none matches, item stays null and QVERIFY fails.
    for (QAction* menu : window->menuBar()->actions()) {
        for (QAction* entry : menu->menu() ? menu->menu()->actions() : QList<QAction*>()) {
            if (entry->text() == QStringLiteral("&Jauna Lietotāja Palīgs..."))
                item = entry;
        }
    }
    QVERIFY(item);
    item->trigger();
    QCOMPARE(messages.texts(), QStringList{UnsavedQuestion});
    QCOMPARE(wizards, wizardRuns ? 1 : 0);
    QCOMPARE(storedAddress(), stored);
    // Both Yes and No end the edit before the wizard runs; Cancel leaves it open.
    QCOMPARE(DM1->setPatient->State(), wizardRuns ? dsBrowse : dsEdit);
    // No drops the edit and the editor returns to the patient's empty address; Yes and Cancel both
    // still show the typed text.
    QCOMPARE(address()->text(), answer == QMessageBox::No ? QString() : TypedAddress);
}

void UnsavedChangesTest::recordEditLivesThroughAFailedSaveAtClose_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("newRecord");
    // One row per page: its tag, the table behind it, the editor's object name and the column read
    // back after a save.
    const struct {
        const char* name;
        int page;
        const char* table;
        const char* editor;
        const char* column;
    } pages[] = {
        {"check-up", CheckupPageTag, "checkup", "DBMemo2", "Checkup"},
        {"manipulation", SurgeryPageTag, "surgery", "DBLUCombo2", "Diagnosis"},
        {"payment", AccountingPageTag, "accounting", "cbService", "Service"},
        {"laboratory", LaboratoryPageTag, "laboratory", "DBMemo14", "Rezultats"},
        {"vaccination", VaccinationPageTag, "vaccination", "DBLUCombo7", "Surname"},
    };
    for (const auto& p : pages) {
        for (const bool newRecord : {false, true}) {
            // A new laboratory row comes from the order dialog instead.
            if (newRecord && p.page == LaboratoryPageTag)
                continue;
            // Rows are named like "check-up, new" and "payment, changed", nine in all.
            QTest::addRow("%s, %s", p.name, newRecord ? "new" : "changed")
                << p.page << p.table << p.editor << p.column << newRecord;
        }
    }
}

void UnsavedChangesTest::recordEditLivesThroughAFailedSaveAtClose()
{
    QFETCH(int, page);
    QFETCH(QString, table);
    QFETCH(QString, editor);
    QFETCH(QString, column);
    QFETCH(bool, newRecord);
    // A changed row needs an existing record; a new row is instead inserted through actDBInsert
    // after the page is shown.
    if (!newRecord)
        m_practice->addRecord(table, m_pacid);
    TfmMain* window = m_practice->logIn();
    QTest::mouseClick(window->PageButton(page), Qt::LeftButton);
    QCOMPARE(window->ActivePageTag(), page);
    if (newRecord)
        Named<QAction>(window, "actDBInsert")->trigger();
    auto* field = window->findChild<QWidget*>(editor);
    QVERIFY(field);
    TestSupport::typeInto(field, TypedRecordText);
    // The dataset behind the navigator, which is the active page's records, not the patient set.
    TOEDataSet* records = window->NavigatorSource()->DataSet();
    const TDataSetState editing = newRecord ? dsInsert : dsEdit;
    QCOMPARE(records->State(), editing);
    // The value typed last is still in its editor when the window closes.
    const QString storedText = QStringLiteral("SELECT %1 FROM %2 WHERE Pacid = ?").arg(column, table);

    // refuseUpdates covers changed rows; the BEFORE INSERT trigger covers new rows, and its
    // message is the phrase IsDatabaseError looks for.
    m_practice->refuseUpdates(table);
    m_practice->execute(QStringLiteral(
        "CREATE TRIGGER refuse_new_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'ieraksts ir slēgts'); END")
                            .arg(table));
    // Yes answers the unsaved question, No answers the database error, so the close is refused and
    // the window stays.
    ScriptedMessages messages({QMessageBox::Yes, QMessageBox::No});
    QVERIFY(!window->close());
    QCOMPARE(messages.texts().value(0), UnsavedQuestion);
    QVERIFY2(IsDatabaseError(messages.texts().value(1)), qPrintable(messages.texts().value(1)));
    QVERIFY(window->isVisible());
    // A failed save must not move the window off the page or end the edit, whether it was an
    // insert or an update.
    QCOMPARE(window->ActivePageTag(), page);
    QCOMPARE(records->State(), editing);
    QCOMPARE(ShownText(field), TypedRecordText);
    QCOMPARE(m_practice->storedValue(storedText, m_pacid), QString());

    m_practice->acceptUpdates(table);
    // The trigger is dropped as well, so a new row can be inserted on the second close.
    m_practice->execute(QStringLiteral("DROP TRIGGER refuse_new_%1").arg(table));
    messages.answerNext(QMessageBox::Yes);
    QVERIFY(window->close());
    QCOMPARE(m_practice->storedValue(storedText, m_pacid), TypedRecordText);
}

void UnsavedChangesTest::reloadOnARecordPageAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Yes saves, then reloads") << int(QMessageBox::Yes) << TypedRecordText << TypedRecordText;
    QTest::newRow("No drops it, then reloads") << int(QMessageBox::No) << QString() << QString();
    QTest::newRow("Cancel keeps the edit") << int(QMessageBox::Cancel) << QString() << TypedRecordText;
}

void UnsavedChangesTest::reloadOnARecordPageAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    m_practice->addRecord(QStringLiteral("checkup"), m_pacid);
    TfmMain* window = m_practice->logIn();
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo2"));
    TestSupport::typeInto(memo, TypedRecordText);

    ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    // Reload through its action, with the check-up edit still open.
    window->findChild<QAction*>(QStringLiteral("miReload"))->trigger();
    QCOMPARE(messages.texts(), QStringList{UnsavedQuestion});
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT Checkup FROM checkup WHERE Pacid = ?"), m_pacid), stored);
    QCOMPARE(window->ActivePageTag(), CheckupPageTag);
    // Yes and No end the edit before reloading; Cancel keeps it in edit and skips the reload.
    QCOMPARE(DM1->setCheckup->State(), answer == QMessageBox::Cancel ? dsEdit : dsBrowse);
    // Still exactly one check-up row after every answer: the reload neither duplicates nor loses
    // the record.
    QCOMPARE(DM1->setCheckup->RowCount(), 1);
    QCOMPARE(memo->toPlainText(), shown);
}

void UnsavedChangesTest::reloadAfterAFailedSaveDropsTheEdit()
{
    m_practice->addRecord(QStringLiteral("checkup"), m_pacid);
    TfmMain* window = m_practice->logIn();
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo2"));
    TestSupport::typeInto(memo, TypedRecordText);
    m_practice->refuseUpdates(QStringLiteral("checkup"));

    // The other workstation lets the row go while the user reads the
    // error; the reload he asks for then must not save the edit unasked.
    QStringList shown;
    // The first message, the database error, makes the table writable again and answers Yes; any
    // later message gets No, so a second save question would be turned down and counted.
    AppMessageBox::setResponder([&](const AppMessageBox::Shown& message) {
        shown.append(message.text);
        if (shown.size() > 1)
            return QMessageBox::No;
        m_practice->acceptUpdates(QStringLiteral("checkup"));
        return QMessageBox::Yes;
    });
    // Clears the responder even when a failed QCOMPARE returns early, so later tests get the
    // normal message boxes.
    const auto restore = qScopeGuard([] { AppMessageBox::setResponder({}); });
    // Post through the navigator's button, which meets the refused update and shows the error with
    // its reload question.
    QTest::mouseClick(Named<TDBNavigator>(window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbPost), Qt::LeftButton);

    // Only the error is shown: answering Yes to reload must not ask to save, even though the table
    // now takes updates.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(IsDatabaseError(shown.value(0)) && shown.value(0).endsWith(QStringLiteral("Vai vēlaties pārlādēt datus?")),
        qPrintable(shown.value(0)));
    // Empty although updates were accepted before the reload: the edit was dropped, not posted.
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT Checkup FROM checkup WHERE Pacid = ?"), m_pacid),
        QString());
    QVERIFY(DM1->setCheckup->State() != dsEdit);
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(m_practice->currentSurname(), QStringLiteral("Ābele"));
}

void UnsavedChangesTest::escNeverDropsTheRow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("stored"); // the typed value read back, of the row typed
    QTest::newRow("check-up, new") << CheckupPageTag << "DBMemo2"
                                   << "SELECT Checkup FROM checkup WHERE Pacid = ?";
    QTest::newRow("manipulation, new") << SurgeryPageTag << "DBLUCombo2"
                                       << "SELECT Diagnosis FROM surgery WHERE Pacid = ?";
    QTest::newRow("vaccination, new") << VaccinationPageTag << "DBLUCombo7"
                                      << "SELECT Surname FROM vaccination WHERE Pacid = ?";
    // A new patient has no known id, so the row is found by surname; "? IS NOT NULL" only uses up
    // the bound id so storedValue's one argument fits.
    QTest::newRow("patient, new") << PatientsPageTag << "DBEdit6"
                                  << "SELECT Address FROM patient WHERE Last = 'Kalniņa' AND ? IS NOT NULL";
    // The Info page edits the existing patient's occupation, so it is the one row that stays in
    // edit instead of insert.
    QTest::newRow("Info, changed") << InfoPageTag << "DBEditOccup"
                                   << "SELECT Occup FROM patient WHERE Pacid = ?";
}

void UnsavedChangesTest::escNeverDropsTheRow()
{
    QFETCH(int, page);
    QFETCH(QString, editor);
    QFETCH(QString, stored);
    TfmMain* window = m_practice->logIn();
    QTest::mouseClick(window->PageButton(page), Qt::LeftButton);
    QCOMPARE(window->ActivePageTag(), page);
    if (page == PatientsPageTag) {
        // A new patient comes through the new-patient check.
        WhenShown<TfmDlgAddPatient>([](TfmDlgAddPatient* dialog) {
            for (const auto& [edit, text] : {std::pair{dialog->edLast, QStringLiteral("Kalniņa")},
                     std::pair{dialog->edFirst, QStringLiteral("Ilze")}}) {
                edit->setFocus();
                TestSupport::typeText(edit, text);
            }
            dialog->btAdd->click();
        });
    }
    // Every page but Info starts a new row; Info edits the row already shown.
    if (page != InfoPageTag)
        Named<QAction>(window, "actDBInsert")->trigger();
    auto* field = window->findChild<QWidget*>(editor);
    QVERIFY(field);
    TestSupport::typeInto(field, TypedRecordText);
    TOEDataSet* records = window->NavigatorSource()->DataSet();
    const TDataSetState editing = page == InfoPageTag ? dsEdit : dsInsert;
    QCOMPARE(records->State(), editing);

    // Esc (twice: a first one may close a list) keeps the row and its text.
    ScriptedMessages messages({QMessageBox::Yes});
    // Esc goes to whatever holds focus after typing, such as a combo's inner editor, falling back
    // to the field itself.
    QWidget* typedIn = QApplication::focusWidget() ? QApplication::focusWidget() : field;
    QTest::keyClick(typedIn, Qt::Key_Escape);
    QTest::keyClick(typedIn, Qt::Key_Escape);
    // Esc must show no message at all; the queued Yes stays unused until the close.
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(records->State(), editing);
    QCOMPARE(ShownText(field), TypedRecordText);
    // Closing asks about it, and Yes keeps it.
    QVERIFY(window->close());
    QCOMPARE(messages.texts(), QStringList{UnsavedQuestion});
    // The close's Yes stores the typed text in the row that was typed, new or changed.
    QCOMPARE(m_practice->storedValue(stored, m_pacid), TypedRecordText);
}

ORDIVALE_TEST(UnsavedChangesTest)
#include "tst_unsavedchanges.moc"

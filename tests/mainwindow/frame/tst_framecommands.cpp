/*
 * Drives the main window's frame commands against a practice database holding one patient. A
 * data-driven test finds each command by its menu and item text through menuItem and, where a tool
 * tip is given, checks that it stands visible on the tbMain tool bar. Other tests check that
 * backup writes a readable database copy into the configured folder, and that search opens the
 * calendar or patient search depending on the active page. They also check that help contents goes
 * through a replaceable URL opener or reports why it cannot, that copy, cut and paste act on the
 * focused text control, and that Qt's standard texts come out in Latvian. init builds a fresh
 * PracticeWindow for each test and cleanup destroys it.
 */
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "mainwindow/calendar/dialogFindCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/search/dialogFind.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

using TestSupport::ScriptedMessages;

// The frame's own commands in the real logged-in window: backup, reload and
// search on the tool bar, the help file, cut, copy and paste; and Qt's own
// texts in Latvian under the program's application class.
class FrameCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsStandInTheirMenusAndOnTheToolBar_data();
    void commandsStandInTheirMenusAndOnTheToolBar();
    void backupCopiesTheDatabase();
    void searchGoesToThePagesSearch();
    void helpContents_data();
    void helpContents();
    void cutCopyPasteInEveryTextControl_data();
    void cutCopyPasteInEveryTextControl();
    void qtTextsAreLatvian();

private:
    // Matches the visible texts, mnemonic ampersands included, and returns the first match. It
    // returns null when the menu or the item is absent, which the callers check or rely on.
    QAction* menuItem(const QString& menu, const QString& item) const;

    std::unique_ptr<PracticeWindow> m_practice;
};

void FrameCommandsTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_practice->addPatient(QStringLiteral("Ābele"), QStringLiteral("Anna"));
}

void FrameCommandsTest::cleanup()
{
    m_practice.reset();
}

QAction* FrameCommandsTest::menuItem(const QString& menu, const QString& item) const
{
    for (QAction* title : m_practice->window()->menuBar()->actions()) {
        // Menu bar entries without a submenu cannot hold the item and are skipped.
        if (title->text() != menu || !title->menu())
            continue;
        for (QAction* entry : title->menu()->actions()) {
            if (entry->text() == item)
                return entry;
        }
    }
    return nullptr;
}

void FrameCommandsTest::commandsStandInTheirMenusAndOnTheToolBar_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("hint"); // empty: no tool button
    QTest::newRow("backup") << "&Dati"
                            << "&Kopija"
                            << "Veidot datu rezerves kopiju";
    QTest::newRow("reload") << "&Dati"
                            << "&Pārlādēt"
                            << "Pārlādēt datus";
    QTest::newRow("search") << "&Dati"
                            << "&Meklēt..."
                            << "Meklēt";
    QTest::newRow("cut") << "La&bot"
                         << "Izgriez&t"
                         << "Izgriezt";
    QTest::newRow("copy") << "La&bot"
                          << "Kopēt"
                          << "Kopēt";
    QTest::newRow("paste") << "La&bot"
                           << "Ielīmēt"
                           << "Ielīmēt";
    // An empty hint stops the test after the menu check, so this row only proves that help stands
    // in its menu.
    QTest::newRow("help") << "&Palīgs"
                          << "&Saturs"
                          << "";
}

void FrameCommandsTest::commandsStandInTheirMenusAndOnTheToolBar()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, hint);
    TfmMain* window = m_practice->logIn();
    QAction* action = menuItem(menu, item);
    QVERIFY2(action, qPrintable(item));
    if (hint.isEmpty())
        return;
    QCOMPARE(action->toolTip(), hint);
    auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("tbMain"));
    QVERIFY(toolBar);
    QVERIFY(toolBar->actions().contains(action));
    // widgetForAction gives the tool button made for the action; isVisible checks that it is
    // shown, not merely added.
    QVERIFY(toolBar->widgetForAction(action)->isVisible());
}

void FrameCommandsTest::backupCopiesTheDatabase()
{
    TfmMain* window = m_practice->logIn();
    QTemporaryDir backups;
    // The backup folder is set to a temporary directory, so the copy lands there and is removed
    // with it.
    TestSupport::setUserSetting("", "BackupDir", backups.path());
    // Yes answers the first message. The confirmation is the second text, and value(1) returns an
    // empty string when it never came, so the comparison fails instead of reading past the list.
    ScriptedMessages messages({QMessageBox::Yes});
    Named<QAction>(window, "miBackup")->trigger();
    QCOMPARE(messages.texts().value(1), QString("Rezerves kopija ir izveidota."));
    // The copy is a practice database of its own holding the patient.
    THdbc copy;
    // Opens the copy by its own file path through a separate connection, so the check reads the
    // backup and not the live practice database.
    copy.Attributes = {QStringLiteral("DBQ=") + QDir(backups.path()).filePath(DefaultDatabaseFile)};
    THstmt stmt(&copy);
    stmt.SetSQL(QStringLiteral("SELECT Last FROM patient"));
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    // The one selected column is fetched as column 1.
    QCOMPARE(stmt.ColString(1), QString("Ābele"));
}

void FrameCommandsTest::searchGoesToThePagesSearch()
{
    TfmMain* window = m_practice->window();
    QStringList asked;
    // Before login it is unusable; after it, each page opens its own search.
    QVERIFY(!Named<QAction>(window, "miFind")->isEnabled());
    m_practice->logIn();
    QVERIFY(window->ShowPageByTag(CalendarPageTag));
    QVERIFY(Named<QAction>(window, "miFind")->isEnabled());
    // Each handler appends to asked, so the final comparison checks both which dialog opened and
    // in what order.
    WhenShown<TfmDlgFindCalendar>([&](TfmDlgFindCalendar*) { asked.append(QStringLiteral("calendar")); });
    Named<QAction>(window, "miFind")->trigger();

    QVERIFY(window->ShowPageByTag(PatientsPageTag));
    QVERIFY(Named<QAction>(window, "miFind")->isEnabled());
    // The patient search orders what it finds by the list's sort column.
    WhenShown<TfmDlgFind>([&](TfmDlgFind* dialog) {
        QTreeWidgetItem* surname = dialog->ColumnNode(0, 2);
        dialog->ptvFindDblClick(surname);
        // Sets the surname criterion's value to "Ābele" on the first child of that column's node,
        // then runs the search.
        dialog->ptvFindParamChanged(surname->child(0), TfmDlgFind::tcValue, QStringLiteral("Ābele"));
        dialog->btFind->click();
        // mid(2) drops the sort column's first two characters, so the expected "patients by Last"
        // needs a sort column of two characters followed by Last.
        asked.append(QStringLiteral("patients by ") + window->PatientQuery.SortColumn().mid(2));
    });
    Named<QAction>(window, "miFind")->trigger();
    QCOMPARE(asked, QStringList({"calendar", "patients by Last"}));
}

void FrameCommandsTest::helpContents_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("message");
    // present decides whether the help file is created, and viewer is what the replaced opener
    // returns. The message's %1 is filled with the help file's full path.
    QTest::newRow("opened with the desktop's viewer") << true << true << "";
    QTest::newRow("no viewer") << true << false
                               << "Palīdzības failu \"%1\" nevar atvērt: nav programmas, kas to parāda.";
    QTest::newRow("missing") << false << true << "Palīdzības fails \"%1\" nav atrasts.";
}

void FrameCommandsTest::helpContents()
{
    QFETCH(bool, present);
    QFETCH(bool, viewer);
    QFETCH(QString, message);
    m_practice->logIn();
    const QString help = QDir(ProgramFolder()).filePath(HelpFileName);
    if (present) {
        QFile file(help);
        // An empty file is enough for the help file to count as present.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QList<QUrl> opened;
    // Replaces the system's URL opener, so no real viewer starts. It records each URL and returns
    // viewer as its result.
    m_practice->system().OpenUrl = [&](const QUrl& url) {
        opened.append(url);
        return viewer;
    };
    ScriptedMessages messages;
    menuItem(QStringLiteral("&Palīgs"), QStringLiteral("&Saturs"))->trigger();
    // With the file missing, the opener must not be called at all.
    QCOMPARE(opened, present ? QList<QUrl>({QUrl::fromLocalFile(help)}) : QList<QUrl>());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList({message.arg(help)}));
}

void FrameCommandsTest::cutCopyPasteInEveryTextControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("edit") << "edit";
    QTest::newRow("memo") << "memo";
    QTest::newRow("combo") << "combo";
}

void FrameCommandsTest::cutCopyPasteInEveryTextControl()
{
    QFETCH(QString, kind);
    m_practice->logIn();
    // A separate top-level host holds the control, so the Edit menu commands must reach the
    // focused widget of whichever window is active.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    QWidget* control = nullptr;
    std::function<QString()> text;
    std::function<void()> selectAll;
    if (kind == QLatin1String("edit")) {
        auto* edit = new QLineEdit(QStringLiteral("Ķemeri"));
        control = edit;
        text = [edit] { return edit->text(); };
        selectAll = [edit] { edit->selectAll(); };
    } else if (kind == QLatin1String("memo")) {
        auto* memo = new QPlainTextEdit(QStringLiteral("Ķemeri"));
        control = memo;
        text = [memo] { return memo->toPlainText(); };
        selectAll = [memo] { memo->selectAll(); };
    } else {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("Ķemeri"));
        control = combo;
        text = [combo] { return combo->currentText(); };
        selectAll = [combo] { combo->lineEdit()->selectAll(); };
    }
    layout->addWidget(control);
    host.show();
    host.activateWindow();
    // Waiting until the host is active makes the setFocus call below take effect before the
    // commands run.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    control->setFocus();

    // Clearing the clipboard first keeps the copy check from passing on leftover content.
    QApplication::clipboard()->clear();
    selectAll();
    menuItem(QStringLiteral("La&bot"), QStringLiteral("Kopēt"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("Ķemeri"));
    // The selection is still in place after Copy, so Cut removes the whole text.
    menuItem(QStringLiteral("La&bot"), QStringLiteral("Izgriez&t"))->trigger();
    QCOMPARE(text(), QString());
    menuItem(QStringLiteral("La&bot"), QStringLiteral("Ielīmēt"))->trigger();
    // Two pastes insert at the cursor one after the other: "Ķemeri" then "Ķemeri" gives
    // "ĶemeriĶemeri".
    menuItem(QStringLiteral("La&bot"), QStringLiteral("Ielīmēt"))->trigger();
    QCOMPARE(text(), QString("ĶemeriĶemeri"));
}

void FrameCommandsTest::qtTextsAreLatvian()
{
    // The standard buttons of Qt's own dialogs.
    QDialogButtonBox buttons(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    // Removing '&' drops the mnemonic markers, so a text like "&Jā" compares as "Jā".
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QString("Atcelt"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), QString("Jā"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), QString("Nē"));
    // A context menu of a text control.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        items.append(action->text().remove(u'&').section(u'\t', 0, 0));
    QVERIFY2(!items.contains(QStringLiteral("Paste")), qPrintable(items.join(u',')));
}

ORDIVALE_TEST(FrameCommandsTest)
#include "tst_framecommands.moc"

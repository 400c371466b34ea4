/*
 * Checks that pressing "Labi" in the options form, while the practice database sits in a folder
 * that cannot be written (a read-only mount or a full disk), shows one error and leaves the form
 * open with everything still typed in it. Each test first moves the database into an
 * UnwritableFolder through putDatabaseOn and skips when the machine cannot make that folder. It
 * then logs in and opens the options command, acting on the form from the WhenShown callback while
 * the form is shown. typeAndPressOk and shownAfterOk type the entries and read the form's state
 * right after the click, while storedSurname and storedWorkTime read the registry and the database
 * back to show what was written and what was not.
 */
#include "core/common/MyRegistry.h"
#include "core/options/options.h"
#include "platform/widgets/NamedChild.h"
#include "support/ModalDialogs.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using TestSupport::ScriptedMessages;

namespace {

using Kind = UnwritableFolder::Kind;

// Only the first line of the error; each row's cause, or DiskFullText, follows it after the
// newline, so the whole text is compared as NotSaved plus that cause.
const QString NotSaved = QStringLiteral("Darba laiku nevar saglabāt datubāzē.\n");
const QString DiskFullText = QStringLiteral("Diskā nav brīvas vietas");
const QString TypedSurname = QStringLiteral("Ozoliņa");
// Replaces Monday's start in the calendar grid; after a successful save it becomes the third field
// of the stored work time, as in "9:00;18:00;7:30;18:00;".
const QString TypedStart = QStringLiteral("7:30");

// What the doctor typed and what the form showed after "Labi".
struct AfterOk {
    // Read right after "Labi" is clicked, so false means the form closed itself.
    bool open = false;
    QString page;
    QString surname;
    QString mondayStart;
};

// Looks through the items of each top-level menu for the text with its mnemonic ampersand; returns
// nullptr when no menu holds it.
QAction* optionsCommand(TfmMain* window)
{
    for (QAction* menu : window->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == QStringLiteral("&Opcijas..."))
                return item;
        }
    }
    return nullptr;
}

// Types Monday's start on "Kalendārs" and the doctor's surname on "Info",
// as the doctor does, then presses "Labi" there.
void typeAndPressOk(TfmOptions* form)
{
    auto* pages = NamedChild<QTabWidget>(form, "pcOptions");
    pages->setCurrentWidget(NamedChild<QWidget>(form, "tsCalendar"));
    auto* hours = NamedChild<QTableWidget>(form, "asgWorkTime");
    hours->setFocus();
    // Row 1, column 1 is the cell that shownAfterOk later reads as Monday's start.
    hours->setCurrentCell(1, 1);
    // F2 opens the cell's editor and gives it focus, so the focus widget taken on the next line is
    // that editor, not the table.
    QTest::keyClick(hours, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // Select-all first, so the typed time replaces the old value instead of being added to it;
    // Return then commits it to the cell.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, TypedStart);
    QTest::keyClick(editor, Qt::Key_Return);
    pages->setCurrentWidget(NamedChild<QWidget>(form, "tsInfo"));
    auto* surname = NamedChild<QLineEdit>(form, "edDocLast");
    surname->setFocus(Qt::MouseFocusReason);
    // Select-all again, so the typed surname replaces the stored one whole.
    QTest::keyClick(surname, Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeText(surname, TypedSurname);
    // The click is made with "Info" current, yet the failing tests expect "tsCalendar" afterwards,
    // so a failed save leaves the form on the calendar page.
    QTest::mouseClick(NamedChild<QPushButton>(form, "btOk"), Qt::LeftButton);
}

AfterOk shownAfterOk(TfmOptions* form)
{
    AfterOk shown;
    shown.open = form->isVisible();
    // Name of the tab the form shows after the click.
    shown.page = NamedChild<QTabWidget>(form, "pcOptions")->currentWidget()->objectName();
    shown.surname = NamedChild<QLineEdit>(form, "edDocLast")->text();
    shown.mondayStart = NamedChild<QTableWidget>(form, "asgWorkTime")->item(1, 1)->text();
    return shown;
}

QString storedSurname()
{
    // An empty string when anna's Info section holds no surname.
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Users\\anna\\Info"));
    return reg.ReadString(QStringLiteral("Last"), QString());
}

} // namespace

// The options form's "Labi" on the real main window while the doctor's
// database lies on a read-only mount or on a full disk: the doctor reads
// why in Latvian and keeps the form with everything typed into it.
class OptionsOnDiskTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okThatCannotWriteKeepsTheForm_data();
    void okThatCannotWriteKeepsTheForm();
    void okOnceThereIsSpaceWritesWhatWasTyped();

private:
    // The database moved into a folder of that kind; empty when it was,
    // else why not (the test is skipped then).
    QString putDatabaseOn(Kind kind);
    QString storedWorkTime();

    // cleanup releases this first, then the folder the database was moved into, then the directory
    // that holds that folder.
    std::unique_ptr<PracticeWindow> m_practice;
    std::unique_ptr<QTemporaryDir> m_mounts;
    std::unique_ptr<UnwritableFolder> m_folder;
};

void OptionsOnDiskTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_practice->addPatient(QStringLiteral("Ābele"), QStringLiteral("Anna"));
    m_practice->optionsForm();
    m_mounts = std::make_unique<QTemporaryDir>();
}

void OptionsOnDiskTest::cleanup()
{
    m_practice.reset();
    m_folder.reset();
    m_mounts.reset();
}

// Order matters: make the folder, move the database while the folder is still writable, and only
// then Close it to make it unwritable; each failure returns a reason that the caller turns into
// QSKIP.
QString OptionsOnDiskTest::putDatabaseOn(Kind kind)
{
    const QString folder = m_mounts->filePath(QStringLiteral("anna"));
    m_folder = std::make_unique<UnwritableFolder>(folder, kind);
    if (!m_folder->Made())
        return m_folder->Failure();
    if (!m_practice->moveDatabaseTo(folder))
        return QStringLiteral("the database could not be moved");
    if (!m_folder->Close())
        return QStringLiteral("the folder cannot be made unwritable here: ") + m_folder->Failure();
    return QString();
}

QString OptionsOnDiskTest::storedWorkTime()
{
    // The calendar's work-time row, read before and after the click to show that a failed save
    // changed nothing.
    return m_practice->storedValue(QStringLiteral("SELECT Des FROM temp_resource WHERE Type = 'cal_times'"));
}

void OptionsOnDiskTest::okThatCannotWriteKeepsTheForm_data()
{
    // Supplies the kind and cause columns fetched by the test.
    UnwritableFolder::AddRows();
}

void OptionsOnDiskTest::okThatCannotWriteKeepsTheForm()
{
    QFETCH(Kind, kind);
    QFETCH(QString, cause);
    if (const QString why = putDatabaseOn(kind); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString hoursBefore = storedWorkTime();
    ScriptedMessages messages;
    TfmMain* window = m_practice->logIn();
    m_practice->activate();
    AfterOk shown;
    bool leftOpen = false;
    WhenShown<TfmOptions>(
        [&](TfmOptions* form) {
            typeAndPressOk(form);
            shown = shownAfterOk(form);
        },
        &leftOpen);
    optionsCommand(window)->trigger();

    // Exactly one message, and only the one for the failed save.
    QCOMPARE(messages.texts(), QStringList{NotSaved + cause});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(leftOpen);
    QVERIFY(shown.open);
    QCOMPARE(shown.page, QStringLiteral("tsCalendar"));
    QCOMPARE(shown.surname, TypedSurname);
    QCOMPARE(shown.mondayStart, TypedStart);
    // Nothing of it was written, the settings neither.
    QCOMPARE(storedWorkTime(), hoursBefore);
    // Compared by inequality, because the surname stored before the click may be empty.
    QVERIFY(storedSurname() != TypedSurname);
}

// The form that stayed open still holds what was typed: once the disk has
// room again, "Labi" writes it all and closes.
void OptionsOnDiskTest::okOnceThereIsSpaceWritesWhatWasTyped()
{
    // Only a full disk can be cured during the test, through FreeSpace.
    if (const QString why = putDatabaseOn(Kind::Full); !why.isEmpty())
        QSKIP(qPrintable(why));
    ScriptedMessages messages;
    TfmMain* window = m_practice->logIn();
    m_practice->activate();
    AfterOk first;
    // Starts true, so the check below passes only once WhenShown has reported that the form
    // closed.
    bool leftOpen = true;
    WhenShown<TfmOptions>(
        [&](TfmOptions* form) {
            typeAndPressOk(form);
            first = shownAfterOk(form);
            // Room is freed while the form is still open; the second click below saves the same
            // typed entries without typing them again.
            QVERIFY(m_folder->FreeSpace());
            QTest::mouseClick(NamedChild<QPushButton>(form, "btOk"), Qt::LeftButton);
        },
        &leftOpen);
    optionsCommand(window)->trigger();

    // Only the first click produced a message; the second one saved and closed the form without
    // one.
    QCOMPARE(messages.texts(), QStringList{NotSaved + DiskFullText});
    QVERIFY(first.open);
    QVERIFY(!leftOpen);
    QCOMPARE(storedSurname(), TypedSurname);
    QVERIFY2(storedWorkTime().startsWith(QStringLiteral("9:00;18:00;7:30;18:00;")), qPrintable(storedWorkTime()));
}

ORDIVALE_TEST(OptionsOnDiskTest)
#include "tst_optionsondisk.moc"

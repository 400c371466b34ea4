/*
 * Widget tests drive the calendar find dialog against real databases set up by CalendarPractice:
 * the user's own and one colleague's. init builds a fresh practice before each test and stores
 * five appointments, and cleanup destroys the dialog before the practice it was built from.
 * openDialog logs in before building the dialog, which takes the practice's calendar page, both
 * DM1 connections and the main window. Tests type into the search field, click the buttons and
 * read the result list through listed(), which returns the note column from top to bottom.
 */
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "mainwindow/calendar/dialogFindCalendar.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "platform/widgets/TPlanner.h"
#include "support/CalendarPractice.h"
#include "support/NamedChild.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using TestSupport::ScriptedMessages;

namespace {
// Every appointment falls in 2024, a leap year, so February 29 exists; the minute defaults to 0.
QDateTime FindAt(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}
} // namespace

// The calendar note search over the own and a colleague's real database.
class FindCalendarTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findsByLatvianTextWhateverTheCase_data();
    void findsByLatvianTextWhateverTheCase();
    void dateBoundsTakeWholeDays();
    void nothingFoundAndUnreachableCalendar();
    void goesToTheColleaguesAppointment();
    void searchCommandOpensItOnTheCalendarPage();

private:
    std::unique_ptr<TfmDlgFindCalendar> openDialog();
    QStringList listed() const;

    // This is rebuilt in every init, so each test starts from the same five notes.
    std::unique_ptr<CalendarPractice> m_practice;
    // The dialog is held as a member so cleanup can destroy it before the practice.
    std::unique_ptr<TfmDlgFindCalendar> m_dialog;
    // The colleague's database path is kept here because one test deletes that file.
    CalendarPractice::Colleague m_colleague;
};

void FindCalendarTest::init()
{
    m_practice = std::make_unique<CalendarPractice>();
    CalendarPractice::Colleague c;
    c.user = "peteris";
    c.password = "Kolega1";
    c.name = "Pēteris";
    m_colleague = m_practice->addColleague(c);
    const QString own = m_practice->ownDatabase();
    // The CR LF text checks that the list shows only the note's first line.
    CalendarPractice::addAppointment(own, FindAt(2, 5, 9), FindAt(2, 5, 10), "Zobārsts\r\notrā rinda");
    // An apostrophe, a period and upper-case Latvian letters serve the quoting and case rows.
    CalendarPractice::addAppointment(own, FindAt(2, 6, 9), FindAt(2, 6, 10), "O'Brien pie ĀRSTA.");
    // A literal percent sign serves the percent row.
    CalendarPractice::addAppointment(own, FindAt(2, 7, 9), FindAt(2, 7, 10), "Ārsta palīgs, 100% gatavs");
    // No search row is meant to match this note.
    CalendarPractice::addAppointment(own, FindAt(2, 8, 9), FindAt(2, 8, 10), "Cits");
    // This is the only note in the colleague's database, on a day absent from the own one.
    CalendarPractice::addAppointment(m_colleague.database, FindAt(3, 12, 14, 30), FindAt(3, 12, 15), "Pētera zobārsts");
}

void FindCalendarTest::cleanup()
{
    m_dialog.reset();
    m_practice.reset();
}

std::unique_ptr<TfmDlgFindCalendar> FindCalendarTest::openDialog()
{
    m_practice->logIn();
    return std::make_unique<TfmDlgFindCalendar>(m_practice->calendar(), *DM1->Hdbc1, *DM1->Hdbc2, m_practice->window());
}

QStringList FindCalendarTest::listed() const
{
    QStringList texts;
    // Column 1 holds the note text and column 0 its start.
    for (int i = 0; i < m_dialog->lvFind->topLevelItemCount(); ++i)
        texts.append(m_dialog->lvFind->topLevelItem(i)->text(1));
    return texts;
}

void FindCalendarTest::findsByLatvianTextWhateverTheCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // latest first
    QTest::newRow("zob") << "zob" << QStringList{"Zobārsts"};
    QTest::newRow("ZOB") << "ZOB" << QStringList{"Zobārsts"};
    // "ārst" must match "ĀRSTA" and "Ārsta", so case folding has to cover Latvian letters; the
    // three hits come back latest first.
    QTest::newRow("ārst in any case") << "ārst"
                                      << QStringList{"Ārsta palīgs, 100% gatavs", "O'Brien pie ĀRSTA.", "Zobārsts"};
    QTest::newRow("apostrophe and period") << "o'brien pie ārsta." << QStringList{"O'Brien pie ĀRSTA."};
    QTest::newRow("a percent sign is a percent sign") << "0%" << QStringList{"Ārsta palīgs, 100% gatavs"};
    // "o_b" would match the apostrophe in the O'Brien note if _ stood for any one character, so an
    // empty list proves it does not.
    QTest::newRow("an underscore is an underscore") << "o_b" << QStringList{};
}

void FindCalendarTest::findsByLatvianTextWhateverTheCase()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    m_dialog = openDialog();
    QCOMPARE(m_dialog->windowTitle(), QString("Meklēt kalendārā"));
    // Go to the found entry stays disabled until a search has produced rows.
    QVERIFY(!m_dialog->btGoFind->isEnabled());
    TestSupport::typeText(m_dialog->edFind, text);
    // This collects the message boxes the search raises, such as the notice for the empty
    // underscore row.
    ScriptedMessages messages;
    m_dialog->btFind->click();
    QCOMPARE(listed(), found);
    // Go is enabled exactly when something was found, and then the first (latest) row is current.
    QCOMPARE(m_dialog->btGoFind->isEnabled(), !found.isEmpty());
    if (!found.isEmpty())
        QCOMPARE(m_dialog->lvFind->currentItem(), m_dialog->lvFind->topLevelItem(0));
}

void FindCalendarTest::dateBoundsTakeWholeDays()
{
    const QString own = m_practice->ownDatabase();
    // These notes sit at March's edges: its last afternoon, April just after midnight, and March 1
    // early.
    CalendarPractice::addAppointment(own, FindAt(3, 31, 16), FindAt(3, 31, 17), "Kontrole marta beigās");
    CalendarPractice::addAppointment(own, FindAt(4, 1, 0, 30), FindAt(4, 1, 1), "Kontrole aprīlī");
    CalendarPractice::addAppointment(own, FindAt(3, 1, 8), FindAt(3, 1, 9), "Kontrole marta sākumā");
    // This February note ends exactly at 0:00 on March 1 but starts before it.
    CalendarPractice::addAppointment(own, FindAt(2, 29, 23, 59), FindAt(3, 1, 0), "Kontrole februārī");
    m_dialog = openDialog();
    TestSupport::typeText(m_dialog->edFind, "kontrole");
    m_dialog->dtpFrom->setChecked(true);
    m_dialog->dtpFrom->setDate(QDate(2024, 3, 1));
    m_dialog->dtpTill->setChecked(true);
    m_dialog->dtpTill->setDate(QDate(2024, 3, 31));
    m_dialog->btFind->click();
    // With bounds from March 1 to March 31, both March notes are found and the April and February
    // ones are not, so the till bound covers the whole last day and the filter goes by the start.
    QCOMPARE(listed(), (QStringList{"Kontrole marta beigās", "Kontrole marta sākumā"}));
    // The start shows its date, in the date format chosen in the options,
    // and its time without seconds.
    QCOMPARE(m_dialog->lvFind->topLevelItem(0)->text(0), QStringLiteral("31.03.2024 16:00"));
    // A new display format applies on the next search without reopening the dialog.
    SetDisplayDateFormat(QStringLiteral("MM/dd/yyyy"));
    // The guard restores the default even when a QCOMPARE below returns early on failure, so later
    // tests see dd.MM.yyyy.
    const auto restore = qScopeGuard([] { SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy")); });
    m_dialog->btFind->click();
    QCOMPARE(m_dialog->lvFind->topLevelItem(0)->text(0), QStringLiteral("03/31/2024 16:00"));
    // Unticked bounds do not apply.
    m_dialog->dtpFrom->setChecked(false);
    m_dialog->dtpTill->setChecked(false);
    m_dialog->btFind->click();
    // Without bounds all four "kontrole" notes are found.
    QCOMPARE(listed().size(), 4);
}

void FindCalendarTest::nothingFoundAndUnreachableCalendar()
{
    m_dialog = openDialog();
    QCOMPARE(m_dialog->cbWhere->count(), 2); // the own and Pēteris, not "- Visi -"
    // Index 0 is the own calendar and index 1 the colleague's.
    QCOMPARE(m_dialog->cbWhere->itemText(0), QString("anna"));
    ScriptedMessages messages;
    TestSupport::typeText(m_dialog->edFind, "nekas tāds");
    m_dialog->btFind->click();
    // An empty result shows one information message instead of an empty list.
    QCOMPARE(messages.texts(), QStringList{"Netika atrasts neviens ieraksts."});
    QCOMPARE(messages.shown().at(0).icon, AppMessageBox::Icon::Information);

    m_dialog->edFind->setText("zob");
    m_dialog->btFind->click();
    QCOMPARE(listed(), QStringList{"Zobārsts"});
    // The colleague's database went away: the list keeps what it had.
    QVERIFY(QFile::remove(m_colleague.database));
    m_dialog->cbWhere->setCurrentIndex(1);
    m_dialog->btFind->click();
    // A failed search shows an error and disables go, but the list keeps the rows of the previous
    // search.
    QCOMPARE(messages.texts().last(), QString("Neizdevās veikt meklēšanu."));
    QCOMPARE(messages.shown().last().icon, AppMessageBox::Icon::Error);
    QVERIFY(!m_dialog->btGoFind->isEnabled());
    QCOMPARE(listed(), QStringList{"Zobārsts"});
}

void FindCalendarTest::goesToTheColleaguesAppointment()
{
    m_dialog = openDialog();
    TCalendarPage* calendar = m_practice->calendar();
    // The test starts from the patients page and the week tab, so the checks below prove that go
    // switches both.
    m_practice->window()->ShowPageByTag(PatientsPageTag);
    calendar->pcCalendar->setCurrentWidget(calendar->tsWeek);
    m_dialog->cbWhere->setCurrentIndex(1);
    // An upper-case query must still match the colleague's lower-case note.
    TestSupport::typeText(m_dialog->edFind, "ZOBĀRSTS");
    m_dialog->btFind->click();
    QCOMPARE(listed(), QStringList{"Pētera zobārsts"});
    // Going accepts the dialog, shows the calendar page, opens the day tab (index 1) on the note's
    // date and selects the note in the day planner.
    m_dialog->btGoFind->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_practice->window()->ActivePageTag(), CalendarPageTag);
    QCOMPARE(calendar->pcCalendar->currentWidget(), calendar->tsDay);
    QCOMPARE(calendar->ActiveTab(), 1);
    QCOMPARE(calendar->PickerDate(), QDate(2024, 3, 12));
    QCOMPARE(calendar->CalendarDate, QDate(2024, 3, 12));
    QVERIFY(calendar->PlannerDay->SelectedItem());
    QCOMPARE(calendar->PlannerDay->SelectedItem()->Text, QString("Pētera zobārsts"));
}

void FindCalendarTest::searchCommandOpensItOnTheCalendarPage()
{
    m_practice->logIn();
    TfmMain* window = m_practice->window();
    QVERIFY(Named<QAction>(window, "miFind")->isEnabled());
    QString opened;
    // The zero-delay timer fires once an event loop runs, which here is the modal dialog's; it
    // records the title and rejects the dialog so trigger() can return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TfmDlgFindCalendar*>(QApplication::activeModalWidget())) {
            opened = dialog->windowTitle();
            dialog->reject();
        }
    });
    Named<QAction>(window, "miFind")->trigger();
    // An empty string means no find dialog was the active modal widget when the timer fired.
    QCOMPARE(opened, QString("Meklēt kalendārā"));
}

ORDIVALE_TEST(FindCalendarTest)
#include "tst_findcalendar.moc"

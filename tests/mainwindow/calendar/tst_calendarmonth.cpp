/*
 * Drives the calendar page's month grid and to-do list through a CalendarPractice set up fresh for
 * each test. init installs an input-query responder that replays scripted answers from m_answers
 * and logs every prompt to m_prompts; cleanup removes the responder before dropping the practice.
 * showMonth logs in, sets the picker date and opens the month tab. cell and selectedDay find days
 * by the QDate each grid item holds under Qt::UserRole, and storedTodos reads the own database
 * directly. Together they let each test compare what the page shows with what was written.
 */
#include "core/common/InputQuery.h"
#include "core/common/globals.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/widgets/AppMessageBox.h"
#include "support/CalendarPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using TestSupport::ScriptedMessages;

namespace {
// Builds a date-time on the given day; the minute defaults to zero, so MonthAt(day, 13) is 13:00.
QDateTime MonthAt(const QDate& day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute));
}
} // namespace

// The month view and the to-do list of the real calendar page.
class CalendarMonthTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridListsEachDaysAppointments();
    void twelveHourTexts();
    void monthButtons_data();
    void monthButtons();
    void arrowKeysPastTheMonthEnd();
    void mouseAndEnter();
    void tabRules();
    void colleaguesMonth();
    void todoAddEditDeleteAndCancel();
    void todoDeleteDefaultsToNo();
    void todoListFollowsOtherWorkstationsInNetworkMode_data();
    void todoListFollowsOtherWorkstationsInNetworkMode();

private:
    TCalendarPage* showMonth(const QDate& day);
    QString cell(const QDate& day) const;
    QDate selectedDay() const;
    QStringList storedTodos();

    // Owned for one test only: created in init and destroyed in cleanup, so no appointments or
    // settings leak between tests.
    std::unique_ptr<CalendarPractice> m_practice;
    // Taken from m_practice->calendar() after logIn and not owned here; cleanup nulls it before
    // the practice goes.
    TCalendarPage* m_calendar = nullptr;
    // Consumed front first by the responder; the marker "<cancel>" or an empty list makes the
    // query return false.
    QStringList m_answers;
    // One entry per query as caption|prompt|initial value, so tests can check what an edit
    // offered.
    QStringList m_prompts;
};

void CalendarMonthTest::init()
{
    m_practice = std::make_unique<CalendarPractice>();
    m_answers.clear();
    m_prompts.clear();
    SetInputQueryResponder([this](const QString& caption, const QString& prompt, QString& value) {
        m_prompts.append(caption + "|" + prompt + "|" + value);
        // An unscripted query counts as cancelled rather than inventing text.
        if (m_answers.isEmpty())
            return false;
        const QString answer = m_answers.takeFirst();
        if (answer == "<cancel>")
            return false;
        value = answer;
        return true;
    });
}

void CalendarMonthTest::cleanup()
{
    // The responder captures this, so it is removed before the test object's state is torn down.
    SetInputQueryResponder({});
    m_calendar = nullptr;
    m_practice.reset();
}

TCalendarPage* CalendarMonthTest::showMonth(const QDate& day)
{
    // logIn must come first; calendar() is read only after it.
    m_practice->logIn();
    m_calendar = m_practice->calendar();
    m_calendar->SetPickerDate(day);
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsMonth);
    return m_calendar;
}

QString CalendarMonthTest::cell(const QDate& day) const
{
    // Scans the whole 6×7 grid, so days of the neighbouring months are found too; a day not shown
    // yields an empty string.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QTableWidgetItem* item = m_calendar->asgMonth->item(r, c);
            if (item && item->data(Qt::UserRole).toDate() == day)
                return item->text();
        }
    }
    return QString();
}

QDate CalendarMonthTest::selectedDay() const
{
    const QTableWidgetItem* item = m_calendar->asgMonth->currentItem();
    // An empty grid selection gives a null QDate, which fails any date comparison.
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

QStringList CalendarMonthTest::storedTodos()
{
    // A separate connection reads the stored rows, so the check does not depend on what the list
    // widget shows.
    THdbc db;
    db.Attributes = {"DBQ=" + m_practice->ownDatabase()};
    return CalendarStore::LoadTodos(db);
}

void CalendarMonthTest::gridListsEachDaysAppointments()
{
    const QString own = m_practice->ownDatabase();
    // Added out of time order. The cell sorts by start, giving 9:05 before 13:00, keeps only the
    // first line of a multi-line title and shows hours without a leading zero.
    CalendarPractice::addAppointment(own, MonthAt(QDate(2024, 2, 5), 13), MonthAt(QDate(2024, 2, 5), 14), "Vēlāk");
    CalendarPractice::addAppointment(own, MonthAt(QDate(2024, 2, 5), 9, 5), MonthAt(QDate(2024, 2, 5), 10),
        "Zobārsts\r\notrā rinda");
    CalendarPractice::addAppointment(own, MonthAt(QDate(2024, 3, 1), 8), MonthAt(QDate(2024, 3, 1), 9), "Martā");
    showMonth(QDate(2024, 2, 14));
    // A Monday-first February 2024 starts on Monday 29 January.
    QCOMPARE(m_calendar->asgMonth->item(0, 0)->data(Qt::UserRole).toDate(), QDate(2024, 1, 29));
    QCOMPARE(cell(QDate(2024, 2, 5)), QString("- 5 -\n9:05 Zobārsts\n13:00 Vēlāk"));
    // Days of the neighbouring months stand apart and list nothing.
    QCOMPARE(cell(QDate(2024, 3, 1)), QString("- 1 -"));
    // Row 0, column 0 is 29 January and row 1, column 0 is 5 February, so differing backgrounds
    // set the other month apart.
    QVERIFY(m_calendar->asgMonth->item(0, 0)->background() != m_calendar->asgMonth->item(1, 0)->background());
    QCOMPARE(selectedDay(), QDate(2024, 2, 14));
    QCOMPARE(m_calendar->DateLabelMonth->text(), QStringLiteral("februāris, 2024"));
    // The header names the weekdays from the week's first day.
    QCOMPARE(m_calendar->asgMonthTop->item(0, 0)->text(), QStringLiteral("pirmdiena"));
    QCOMPARE(m_calendar->asgMonthTop->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
}

void CalendarMonthTest::twelveHourTexts()
{
    // Both options at 0 select the 12-hour texts and a Sunday-first week, as the expectations
    // below show.
    m_practice->setCalendarOption("1224h", 0);
    m_practice->setCalendarOption("WeekStartWith", 0);
    const QString own = m_practice->ownDatabase();
    const QDate day(2024, 2, 7);
    CalendarPractice::addAppointment(own, MonthAt(day, 12, 5), MonthAt(day, 13), "Pusdienas");
    CalendarPractice::addAppointment(own, MonthAt(day, 0, 30), MonthAt(day, 1), "Nakts");
    CalendarPractice::addAppointment(own, MonthAt(day, 13), MonthAt(day, 14), "Pēc");
    showMonth(day);
    // Midnight half past shows as 0:30am, not 12:30am, while 12:05 counts as pm; the order is
    // still by time.
    QCOMPARE(cell(day), QString("- 7 -\n0:30am Nakts\n12:05pm Pusdienas\n1:00pm Pēc"));
    // A Sunday-first February 2024 starts on Sunday 28 January.
    QCOMPARE(m_calendar->asgMonth->item(0, 0)->data(Qt::UserRole).toDate(), QDate(2024, 1, 28));
    QCOMPARE(m_calendar->asgMonthTop->item(0, 0)->text(), QStringLiteral("svētdiena"));
}

void CalendarMonthTest::monthButtons_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDate>("to");
    // A month step keeps the day where it can and clamps it otherwise: 31 January 2023 goes to 28
    // February, and 31 March 2024 goes back to 29 February in a leap year.
    QTest::newRow("31 January forward") << QDate(2023, 1, 31) << true << QDate(2023, 2, 28);
    QTest::newRow("31 December forward") << QDate(2023, 12, 31) << true << QDate(2024, 1, 31);
    QTest::newRow("31 March back") << QDate(2024, 3, 31) << false << QDate(2024, 2, 29);
}

void CalendarMonthTest::monthButtons()
{
    QFETCH(QDate, from);
    QFETCH(bool, forward);
    QFETCH(QDate, to);
    // The appointment sits on the target day, so its appearance proves the grid was reloaded for
    // the new month.
    CalendarPractice::addAppointment(m_practice->ownDatabase(), MonthAt(to, 10), MonthAt(to, 11), "Jā");
    showMonth(from);
    (forward ? m_calendar->sbNext2 : m_calendar->sbBack2)->click();
    QCOMPARE(m_calendar->CalendarDate, to);
    QCOMPARE(selectedDay(), to);
    QCOMPARE(cell(to), QString("- %1 -\n10:00 Jā").arg(to.day()));
}

void CalendarMonthTest::arrowKeysPastTheMonthEnd()
{
    CalendarPractice::addAppointment(m_practice->ownDatabase(), MonthAt(QDate(2023, 3, 2), 10),
        MonthAt(QDate(2023, 3, 2), 11), "Martā");
    // 27 February 2023 is a Monday. Its grid already shows 2 March in the last row, but as a
    // neighbouring-month day without appointments.
    showMonth(QDate(2023, 2, 27));
    QTableWidget* grid = m_calendar->asgMonth;
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(selectedDay(), QDate(2023, 2, 28));
    QCOMPARE(cell(QDate(2023, 3, 2)), QString("- 2 -"));
    // Two more steps cross into March. The grid is rebuilt for March, so 2 March now lists its
    // appointment and the label changes.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(m_calendar->CalendarDate, QDate(2023, 3, 2));
    QCOMPARE(selectedDay(), QDate(2023, 3, 2));
    QCOMPARE(cell(QDate(2023, 3, 2)), QString("- 2 -\n10:00 Martā"));
    QCOMPARE(m_calendar->DateLabelMonth->text(), QStringLiteral("marts, 2023"));
    // Up moves back seven days, from 2 March to 23 February, and switches back to February; Down
    // returns to 2 March.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(m_calendar->CalendarDate, QDate(2023, 2, 23));
    QCOMPARE(selectedDay(), QDate(2023, 2, 23));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(selectedDay(), QDate(2023, 3, 2));
}

void CalendarMonthTest::mouseAndEnter()
{
    showMonth(QDate(2024, 2, 14));
    QTableWidget* grid = m_calendar->asgMonth;
    // A day of the next month shown in the last row.
    const QRect nextMonth = grid->visualItemRect(grid->item(5, 6));
    // Row 5, column 6 is 29 January plus 41 days, which is 10 March 2024. Clicking it moves to
    // March, whose Monday-first grid starts on 26 February.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, nextMonth.center());
    QCOMPARE(m_calendar->CalendarDate, QDate(2024, 3, 10));
    QCOMPARE(m_calendar->asgMonth->item(0, 0)->data(Qt::UserRole).toDate(), QDate(2024, 2, 26));
    QCOMPARE(selectedDay(), QDate(2024, 3, 10));
    // Return on the selected day opens the day tab at that date.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(m_calendar->pcCalendar->currentWidget(), m_calendar->tsDay);
    QCOMPARE(m_calendar->PickerDate(), QDate(2024, 3, 10));

    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsMonth);
    // In the March grid, row 2, column 2 is 26 February plus 16 days, which is 13 March.
    const QPoint day = grid->visualItemRect(grid->item(2, 2)).center();
    // Press, release, double-click and release replay a real double click. Buttons are held on
    // every event except the releases.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(day), grid->viewport()->mapToGlobal(QPointF(day)), Qt::LeftButton, held,
            Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    QCOMPARE(m_calendar->pcCalendar->currentWidget(), m_calendar->tsDay);
    QCOMPARE(m_calendar->PickerDate(), QDate(2024, 3, 13));
}

void CalendarMonthTest::tabRules()
{
    CalendarPractice::Colleague c;
    c.user = "peteris";
    c.password = "Kolega1";
    c.name = "Pēteris";
    m_practice->addColleague(c);
    m_practice->logIn();
    m_calendar = m_practice->calendar();
    // Tab 2 is chosen on the day view first, so the month tab is entered with it selected.
    m_calendar->SelectTab(2);
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsMonth);
    // Entering the month with all calendars selected selects the own.
    QCOMPARE(m_calendar->ActiveTab(), 0);
    // In the month view, selecting tab 2 leaves the active tab as it was, whether that is 0 or 1.
    m_calendar->SelectTab(2);
    QCOMPARE(m_calendar->ActiveTab(), 0);
    m_calendar->SelectTab(1);
    QCOMPARE(m_calendar->ActiveTab(), 1);
    m_calendar->SelectTab(2);
    QCOMPARE(m_calendar->ActiveTab(), 1);
}

void CalendarMonthTest::colleaguesMonth()
{
    CalendarPractice::Colleague c;
    c.user = "peteris";
    c.password = "Kolega1";
    c.name = "Pēteris";
    const auto p = m_practice->addColleague(c);
    CalendarPractice::Colleague wrong;
    wrong.user = "liga";
    wrong.password = "Līga-2";
    // keptPassword differs from password, so opening this colleague's database fails and raises
    // the wrong-password message.
    wrong.keptPassword = "nav tā";
    wrong.color = 0x00A000;
    const auto l = m_practice->addColleague(wrong);
    const QDate day(2024, 2, 6);
    CalendarPractice::addAppointment(p.database, MonthAt(day, 10), MonthAt(day, 11), "Pētera");
    CalendarPractice::addAppointment(l.database, MonthAt(day, 10), MonthAt(day, 11), "Līgas");
    CalendarPractice::addAppointment(m_practice->ownDatabase(), MonthAt(day, 8), MonthAt(day, 9), "Savs");
    showMonth(day);
    QCOMPARE(cell(day), QString("- 6 -\n8:00 Savs"));
    m_calendar->SelectTab(1);
    QCOMPARE(cell(day), QString("- 6 -\n10:00 Pētera"));
    // A wrong password: No leaves the bare days, and the tab stays.
    ScriptedMessages messages({QMessageBox::No});
    m_calendar->SelectTab(2);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().at(0).startsWith("Nepareiza parole datubāzei \"liga\""));
    QCOMPARE(cell(day), QString("- 6 -"));
    QCOMPARE(m_calendar->TabCount(), 4);
}

void CalendarMonthTest::todoAddEditDeleteAndCancel()
{
    m_practice->logIn();
    m_calendar = m_practice->calendar();
    QListWidget* list = m_calendar->lbCalTodo;
    // The answers are added as trimmed text, as text, then a cancel and a whitespace-only answer,
    // which both add nothing; two items remain and the newest is current.
    m_answers = {"  Piezvanīt Bērziņai  ", "Pasūtīt vakcīnas", "<cancel>", "   "};
    m_calendar->miCalTodoAdd->trigger();
    m_calendar->miCalTodoAdd->trigger();
    m_calendar->miCalTodoAdd->trigger();
    m_calendar->miCalTodoAdd->trigger();
    // Adding offers an empty initial value.
    QCOMPARE(m_prompts.value(0), QString("Kas jādara|Kas jādara|"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentItem()->text(), QString("Pasūtīt vakcīnas"));
    QCOMPARE(storedTodos(), (QStringList{"Pasūtīt vakcīnas", "Piezvanīt Bērziņai"}));

    // Edit and delete are offered only with an item selected.
    list->setCurrentRow(-1);
    // Called directly to refresh the menu items' enabled state as opening the popup would.
    m_calendar->pmCalTodoPopup();
    QVERIFY(!m_calendar->miCalTodoEdit->isEnabled());
    QVERIFY(!m_calendar->miCalTodoDel->isEnabled());

    // Two items of the same text: the database changes both, the list the selected one.
    m_answers = {"Pasūtīt vakcīnas"};
    // Adds a duplicate text, so the edit below meets two equal stored rows.
    m_calendar->miCalTodoAdd->trigger();
    list->setCurrentRow(1);
    m_calendar->pmCalTodoPopup();
    QVERIFY(m_calendar->miCalTodoEdit->isEnabled());
    // The apostrophe checks that the text survives the database write unchanged.
    m_answers = {"Pasūtīt O'Brien vakcīnas"};
    m_calendar->miCalTodoEditClick();
    QCOMPARE(m_prompts.last(), QString("Kas jādara|Kas jādara|Pasūtīt vakcīnas"));
    QCOMPARE(list->item(1)->text(), QString("Pasūtīt O'Brien vakcīnas"));
    QCOMPARE(list->item(2)->text(), QString("Pasūtīt vakcīnas"));
    QCOMPARE(storedTodos(),
        (QStringList{"Pasūtīt O'Brien vakcīnas", "Pasūtīt O'Brien vakcīnas", "Piezvanīt Bērziņai"}));
    // A cancelled or unchanged edit writes nothing.
    m_answers = {"<cancel>"};
    m_calendar->miCalTodoEditClick();
    QCOMPARE(list->item(1)->text(), QString("Pasūtīt O'Brien vakcīnas"));

    // The first delete is refused and keeps all three items. The second removes one list row,
    // leaves the first row current and clears both stored duplicates.
    ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes});
    m_calendar->miCalTodoDelClick();
    QCOMPARE(list->count(), 3);
    m_calendar->miCalTodoDelClick();
    QCOMPARE(messages.texts(),
        (QStringList{"Vai vēlaties dzēst 'Pasūtīt O'Brien vakcīnas'?",
            "Vai vēlaties dzēst 'Pasūtīt O'Brien vakcīnas'?"}));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(storedTodos(), QStringList{"Piezvanīt Bērziņai"});
}

void CalendarMonthTest::todoDeleteDefaultsToNo()
{
    m_practice->logIn();
    m_calendar = m_practice->calendar();
    m_answers = {"Piezvanīt Bērziņai"};
    m_calendar->miCalTodoAdd->trigger();
    m_calendar->lbCalTodo->setCurrentRow(0);
    m_calendar->pmCalTodoPopup();

    // One Enter too many answers with the box's default button: it must not
    // take the doctor's to-do away.
    QList<AppMessageBox::Shown> shown;
    // Answers with whatever the box marks as default, which is what a stray Enter would do.
    AppMessageBox::setResponder([&shown](const AppMessageBox::Shown& box) {
        shown.append(box);
        return box.defaultButton;
    });
    m_calendar->miCalTodoDel->trigger();
    // Removed right after the trigger because the lambda holds a reference to the local list, and
    // a failed check below would leave the function early.
    AppMessageBox::setResponder({});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().defaultButton, QMessageBox::No);
    QCOMPARE(m_calendar->lbCalTodo->count(), 1);
    QCOMPARE(storedTodos(), QStringList{"Piezvanīt Bērziņai"});
}

void CalendarMonthTest::todoListFollowsOtherWorkstationsInNetworkMode_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("alone: loaded once") << false;
    QTest::newRow("network: every visit") << true;
}

void CalendarMonthTest::todoListFollowsOtherWorkstationsInNetworkMode()
{
    QFETCH(bool, network);
    const QString own = m_practice->ownDatabase();
    // Rows are written straight to the table, standing for another workstation's change that the
    // page has not seen.
    CalendarPractice::execute(own, "INSERT INTO temp_resource (Type, Name) VALUES ('cal_todo', 'Pirmais')");
    m_practice->logIn();
    m_calendar = m_practice->calendar();
    // Set after login, so only the later page visits depend on it.
    TestSupport::setUserSetting("", "IsInNetwork", network);
    QCOMPARE(m_calendar->lbCalTodo->count(), 1);
    CalendarPractice::execute(own, "INSERT INTO temp_resource (Type, Name) VALUES ('cal_todo', 'Otrais')");
    // Leaving and returning to the calendar page reloads the to-do list only in network mode;
    // standalone mode keeps the list loaded at login.
    m_practice->window()->ShowPageByTag(PatientsPageTag);
    m_practice->window()->ShowPageByTag(CalendarPageTag);
    QCOMPARE(m_calendar->lbCalTodo->count(), network ? 2 : 1);
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp file.
ORDIVALE_TEST(CalendarMonthTest)
#include "tst_calendarmonth.moc"

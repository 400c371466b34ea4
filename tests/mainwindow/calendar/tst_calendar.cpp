/*
 * Drives the calendar page of the main window over practice databases that a fresh
 * CalendarPractice builds for each test, and checks both what the planners show and what the
 * databases then hold. A test adds colleagues and appointments first, calls logIn, and then works
 * the planners through synthetic mouse events, key clicks or direct handler calls. The stored rows
 * are read back through CalendarPractice::appointments, or by a separate sqlite3 process when the
 * check must see the file as another workstation would. ScriptedMessages answers the program's
 * message boxes in order and records their texts and icons. All helpers read m_calendar, so they
 * need a logged-in page.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/LoginSettings.h"
#include "core/options/options.h"
#include "core/options/optionsCalendarUsers.h"
#include "core/options/optionsWidgets.h"
#include "core/users/PasswordCheck.h"
#include "mainwindow/calendar/CalendarOwner.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TPlanner.h"
#include "support/CalendarPractice.h"
#include "support/NamedChild.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using TestSupport::ScriptedMessages;

namespace {
// 5 February 2024 is a Monday and 11 February the Sunday of the same week, so one test week holds
// both ends of the week-start cases.
const QDate Monday(2024, 2, 5);
const QDate Sunday(2024, 2, 11);
// Seconds are always zero, which matches the "HH:mm:00" times that StoredText compares as text.
QDateTime At(const QDate& day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute));
}

// What another workstation sees: a second process (the sqlite3 program) on
// the same calendar file, running one statement; its output lines.
QStringList ElsewhereOn(const QString& database, const QString& sql)
{
    // Runs outside this process, so the page's own connection and cache play no part in what it
    // writes or reads.
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {database, sql});
    // Waits up to 30 seconds. A failure or non-zero exit only logs a warning, and the function
    // still returns whatever output came back, which may be nothing.
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        qWarning() << "sqlite3 failed:" << sqlite.readAllStandardError();
    // Empty lines are dropped, so a statement with no output, such as DELETE, gives an empty list.
    return QString::fromUtf8(sqlite.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The calendar rows as the file holds them: "start - end note".
QStringList StoredText(const QString& database)
{
    // Ordered by StartTime, so rows come out earliest first, for example "2024-02-05 12:00:00 -
    // 2024-02-05 13:00:00 Paliek" before the 15:00 row.
    return ElsewhereOn(database,
        QStringLiteral("SELECT StartTime || ' - ' || EndTime || ' ' || Note FROM calendar ORDER BY StartTime"));
}
} // namespace

// The calendar page of the real main window over real practice databases:
// the own one and two colleagues', each with its own user and password.
class CalendarTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function and cleanup after it, so every test starts from
    // new practice databases.
    void init();
    void cleanup();
    // Each _data function supplies rows, and the test of the same name runs once per row, reading
    // the columns with QFETCH.
    void tabsFollowTheCheckedColleagues_data();
    void tabsFollowTheCheckedColleagues();
    void eachTabShowsItsCalendars();
    void dayPickerNamesTheMonthInLatvian();
    void sundayInTheWeekView_data();
    void sundayInTheWeekView();
    void endAtMidnightIsDrawnToTheEndOfTheDay();
    void newAppointmentToTheEndOfTheDay();
    void newAppointmentTexts_data();
    void newAppointmentTexts();
    void noNewAppointmentOnTheAllTab();
    void clearingTheTextDeletesInTheOwnersDatabase();
    void moveOnTheAllTabChangesTheOwnersRow();
    void weekMoveChangesTheDay();
    void wrongPasswordIsAskedUntilUnchecked();
    void colleaguePasswordIsCheckedOncePerRun();
    void unreachableColleague_data();
    void unreachableColleague();
    void failedChangeShowsTheMessageAndWhatIsStored();
    void workingHours_data();
    void workingHours();
    void weekClicksOpenTheDay();
    void showTimeAndActiveTabAreStored();
    void savingTheColleagueListRebuildsTheTabs();
    void saveCommandEndsTheEdit();
    void optionsReachThePlanners();
    void colleaguesSlotLength();
    void appointmentPastMidnightKeepsItsEnd_data();
    void appointmentPastMidnightKeepsItsEnd();
    void skippedHourIsStoredAsChosen();
    void changeOfAnAppointmentDeletedElsewhere_data();
    void changeOfAnAppointmentDeletedElsewhere();
    void changeOfAnAppointmentChangedElsewhere_data();
    void changeOfAnAppointmentChangedElsewhere();

private:
    // Checked by default, so the colleague gets a tab at login unless a test passes false.
    CalendarPractice::Colleague peteris(bool checked = true);
    CalendarPractice::Colleague liga(bool checked = true);
    CalendarPractice::Colleague colleague(const QString& user, const QString& password, const QString& name,
        quint32 color, bool checked);
    // Sets m_calendar, which the item, tab and selection helpers below all read.
    TCalendarPage* logIn(const QDate& day = Monday);
    TPlannerItem* dayItem(const QString& text) const;
    TPlannerItem* weekItem(const QString& text) const;
    // Sends one synthetic event straight to the planner, so the planner handles it before the call
    // returns.
    void mouse(TPlanner* planner, QEvent::Type type, const QPoint& at, Qt::MouseButton button);
    // positions moves the item across planner columns, which are days in the week view; slotDelta
    // moves it in time slots.
    void dragItem(TPlanner* planner, TPlannerItem* item, int slotDelta, int positions = 0);
    // Drags the item's top edge by slots.
    void dragStartEdge(TPlanner* planner, TPlannerItem* item, int slotDelta);
    void selectSlots(int from, int to);
    QStringList tabs() const;
    // Reads the rows from the database file, not from the planner, so it shows what was actually
    // written.
    QList<TAppointment> stored(const QString& database) const { return CalendarPractice::appointments(database); }

    // Holds the practice, and with it the window and databases, for one test; init creates it and
    // cleanup drops it.
    std::unique_ptr<CalendarPractice> m_practice;
    // Points at the page that m_practice->calendar() returned. It is valid only while m_practice
    // lives.
    TCalendarPage* m_calendar = nullptr;
};

void CalendarTest::init()
{
    m_practice = std::make_unique<CalendarPractice>();
    // Stops the test at once if the practice database could not be set up, before any later step
    // can hide that.
    QVERIFY(m_practice->practice().isValid());
}

void CalendarTest::cleanup()
{
    // Cleared before the practice is reset, so no pointer into the old window survives into the
    // next test.
    m_calendar = nullptr;
    m_practice.reset();
}

CalendarPractice::Colleague CalendarTest::peteris(bool checked)
{
    // Colours are stored with red in the low byte: 0x0000FF shows as QColor(255, 0, 0), the red
    // that the Pētera items carry in the checks below.
    return colleague("peteris", "Kolega1", "Pēteris", 0x0000FF, checked);
}

CalendarPractice::Colleague CalendarTest::liga(bool checked)
{
    // 0x00A000 keeps its middle byte as green, which the tests expect as QColor(0, 0xA0, 0).
    return colleague("liga", "Līga-2", "Līga", 0x00A000, checked);
}

CalendarPractice::Colleague CalendarTest::colleague(const QString& user, const QString& password, const QString& name,
    quint32 color, bool checked)
{
    CalendarPractice::Colleague c;
    c.user = user;
    c.password = password;
    c.name = name;
    c.color = color;
    c.checked = checked;
    // Returns the colleague as addColleague fills it in; tests take its database and folder fields
    // from that result.
    return m_practice->addColleague(c);
}

TCalendarPage* CalendarTest::logIn(const QDate& day)
{
    m_practice->logIn();
    m_calendar = m_practice->calendar();
    // Setting the picker after login fixes the shown day to the test's date, whatever today is.
    m_calendar->SetPickerDate(day);
    return m_calendar;
}

TPlannerItem* CalendarTest::dayItem(const QString& text) const
{
    // Linear search that returns the first item with exactly this text. It returns nullptr when
    // none matches, which the tests use to check that an item is gone.
    for (int i = 0; i < m_calendar->PlannerDay->ItemCount(); ++i) {
        if (m_calendar->PlannerDay->Item(i)->Text == text)
            return m_calendar->PlannerDay->Item(i);
    }
    return nullptr;
}

TPlannerItem* CalendarTest::weekItem(const QString& text) const
{
    // Same search as dayItem, over the week planner's items.
    for (int i = 0; i < m_calendar->PlannerWeek->ItemCount(); ++i) {
        if (m_calendar->PlannerWeek->Item(i)->Text == text)
            return m_calendar->PlannerWeek->Item(i);
    }
    return nullptr;
}

void CalendarTest::mouse(TPlanner* planner, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    // A release holds no buttons, while a press or move holds the given one. A move reports no
    // changed button, as in a real drag with the button held down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The global position is mapped from the planner, so code that reads globalPosition sees the
    // same point as the local one.
    QMouseEvent event(type, QPointF(at), planner->mapToGlobal(QPointF(at)),
        type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(planner, &event);
}

void CalendarTest::dragItem(TPlanner* planner, TPlannerItem* item, int slotDelta, int positions)
{
    // Scrolls so the item starts two slots below the top, keeping its cell inside the visible area
    // for CellRect.
    planner->SetTopSlot(item->ItemBegin - 2);
    // Presses just below the centre of the item's first cell, in its own column.
    const QPoint from = planner->CellRect(item->ItemPos, item->ItemBegin).center() + QPoint(0, 2);
    // Example: an item at slot 20 with slotDelta 4 lands at slot 24; in 30-minute slots that moves
    // 10:00 to 12:00, as moveOnTheAllTabChangesTheOwnersRow expects.
    const QPoint to = planner->CellRect(item->ItemPos + positions, item->ItemBegin + slotDelta).center() + QPoint(0, 2);
    mouse(planner, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The halfway move comes first, so the planner sees a drag in progress before the final
    // position.
    mouse(planner, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(planner, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(planner, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

void CalendarTest::dragStartEdge(TPlanner* planner, TPlannerItem* item, int slotDelta)
{
    // Leaves room above for an upward drag. Example: an item at slot 46 dragged by -2 gives max(0,
    // 46 - 2 - 2) = 42, so both slots stay in view.
    planner->SetTopSlot(std::max(0, item->ItemBegin + std::min(slotDelta, 0) - 2));
    const QRect box = planner->ItemRect(item);
    // One pixel inside the item's top edge, where a press grabs the start rather than the whole
    // item.
    const QPoint from(box.center().x(), box.top() + 1);
    // Moves by whole rows in pixels, so slotDelta * RowHeight crosses exactly slotDelta slots.
    const QPoint to = from + QPoint(0, slotDelta * planner->RowHeight());
    mouse(planner, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(planner, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(planner, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(planner, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

void CalendarTest::selectSlots(int from, int to)
{
    TPlanner* planner = m_calendar->PlannerDay;
    // Scrolls the first slot to the top so both cells can be hit.
    planner->SetTopSlot(from);
    // Column 0 of the day planner. Both end slots become part of the selection: selectSlots(46,
    // 47) in 30-minute slots spans 23:00 to 24:00.
    mouse(planner, QEvent::MouseButtonPress, planner->CellRect(0, from).center(), Qt::LeftButton);
    mouse(planner, QEvent::MouseMove, planner->CellRect(0, to).center(), Qt::LeftButton);
    mouse(planner, QEvent::MouseButtonRelease, planner->CellRect(0, to).center(), Qt::LeftButton);
}

QStringList CalendarTest::tabs() const
{
    QStringList captions;
    // Captions in tab order, the own calendar first.
    for (int i = 0; i < m_calendar->TabCount(); ++i)
        captions.append(m_calendar->TabCaption(i));
    return captions;
}

void CalendarTest::tabsFollowTheCheckedColleagues_data()
{
    QTest::addColumn<bool>("peterisChecked");
    QTest::addColumn<bool>("ligaChecked");
    QTest::addColumn<QStringList>("captions");
    // rows gives CalendarTabRow per tab: 0 for the own calendar, the colleague's place in the
    // list, and -1 for the "- Visi -" tab of all calendars.
    QTest::addColumn<QList<int>>("rows");
    // With no colleague checked there is only the own tab, and no all-calendars tab.
    QTest::newRow("none checked") << false << false << QStringList{"anna"} << QList<int>{0};
    // Līga keeps row 2 although her tab is second, so the row is her place in the colleague list,
    // not the tab index.
    QTest::newRow("second checked") << false << true << QStringList{"anna", "Līga", "- Visi -"} << QList<int>{0, 2, -1};
    QTest::newRow("both checked") << true << true << QStringList{"anna", "Pēteris", "Līga", "- Visi -"}
                                  << QList<int>{0, 1, 2, -1};
}

void CalendarTest::tabsFollowTheCheckedColleagues()
{
    QFETCH(bool, peterisChecked);
    QFETCH(bool, ligaChecked);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, rows);
    peteris(peterisChecked);
    liga(ligaChecked);
    logIn();
    QCOMPARE(tabs(), captions);
    for (int tab = 0; tab < rows.size(); ++tab)
        QCOMPARE(m_calendar->CalendarTabRow(tab), rows.at(tab));
    // The tabs are written in their calendars' colours.
    QCOMPARE(m_calendar->tsetCal->tabTextColor(0), QColor(0, 0, 255));
    if (ligaChecked)
        QCOMPARE(m_calendar->tsetCal->tabTextColor(captions.indexOf("Līga")), QColor(0, 0xA0, 0));
}

// Each colleague tab reads only that colleague's database, while the all-calendars tab merges
// every checked one for the picked day.
void CalendarTest::eachTabShowsItsCalendars()
{
    const auto p = peteris();
    const auto l = liga();
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday, 9), At(Monday, 9, 30), "Savs");
    CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    CalendarPractice::addAppointment(l.database, At(Monday, 12), At(Monday, 12, 30), "Līgas");
    CalendarPractice::addAppointment(l.database, At(Monday.addDays(1), 12), At(Monday.addDays(1), 13), "Citā dienā");
    logIn();
    QVERIFY(dayItem("Savs"));
    QCOMPARE(m_calendar->PlannerDay->ItemCount(), 1);
    QCOMPARE(dayItem("Savs")->TrackColor, QColor(0, 0, 255));

    m_calendar->SelectTab(1);
    QCOMPARE(m_calendar->PlannerDay->ItemCount(), 1);
    QCOMPARE(dayItem("Pētera")->TrackColor, QColor(255, 0, 0));
    // 10:00 to 11:00 in 30-minute slots is 600 / 30 = 20 to 660 / 30 = 22.
    QCOMPARE(dayItem("Pētera")->ItemBegin, 20);
    QCOMPARE(dayItem("Pētera")->ItemEnd, 22);

    m_calendar->SelectTab(3);
    // Three Monday items from the three databases; Līga's Tuesday row is not on the day view.
    QCOMPARE(m_calendar->PlannerDay->ItemCount(), 3);
    QCOMPARE(dayItem("Līgas")->TrackColor, QColor(0, 0xA0, 0));
    // All calendars: the whole day is working time.
    QCOMPARE(m_calendar->PlannerDay->ActiveStartMinutes(), 0);
    QCOMPARE(m_calendar->PlannerDay->ActiveEndMinutes(), 24 * 60);

    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    // The week view adds the Tuesday row, making four.
    QCOMPARE(m_calendar->PlannerWeek->ItemCount(), 4);
    QVERIFY(weekItem("Citā dienā")->ReadOnly);
    // Position 1 is the second day of a Monday-first week, Tuesday.
    QCOMPARE(weekItem("Citā dienā")->ItemPos, 1);
}

void CalendarTest::dayPickerNamesTheMonthInLatvian()
{
    logIn(Monday);
    // qt_calendar_monthbutton is the object name Qt gives the month button inside QCalendarWidget.
    auto* month = m_calendar->CCal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QString("februāris"));
    // Row 0 of the calendar view's model holds the weekday heading.
    const QAbstractItemModel* days = m_calendar->CCal->findChild<QAbstractItemView*>()->model();
    QStringList heading;
    for (int column = 0; column < days->columnCount(); ++column)
        heading.append(days->data(days->index(0, column)).toString());
    // A Monday abbreviation in the first column also shows that the week starts on Monday.
    QCOMPARE(heading.first(), QString("pirmd."));
}

void CalendarTest::sundayInTheWeekView_data()
{
    QTest::addColumn<int>("weekStart");
    QTest::addColumn<int>("position");
    QTest::addColumn<QDate>("first");
    // WeekStartWith 1 starts the week on Monday, so Sunday is the last of seven, position 6, and
    // the week begins on Monday the 5th.
    QTest::newRow("Monday-first week") << 1 << 6 << Monday;
    // WeekStartWith 0 starts the week on Sunday the 11th, which then sits at position 0.
    QTest::newRow("Sunday-first week") << 0 << 0 << Sunday;
}

void CalendarTest::sundayInTheWeekView()
{
    QFETCH(int, weekStart);
    QFETCH(int, position);
    QFETCH(QDate, first);
    m_practice->setCalendarOption("WeekStartWith", weekStart);
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Sunday, 11), At(Sunday, 12), "Svētdiena");
    logIn(Sunday);
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    QVERIFY(weekItem("Svētdiena"));
    QCOMPARE(weekItem("Svētdiena")->ItemPos, position);
    QCOMPARE(m_calendar->WeekStart(Sunday), first);
    // Header section 0 is the time column, so day position p has section p + 1; its caption ends
    // with the day number 11.
    QVERIFY(m_calendar->PlannerWeek->HeaderCaption(position + 1).endsWith(" 11"));
    QCOMPARE(m_calendar->PlannerWeek->HeaderCaption(0), QString("Laiks"));
    QVERIFY(m_calendar->DateLabelWeek->text().contains(" - "));
}

void CalendarTest::endAtMidnightIsDrawnToTheEndOfTheDay()
{
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday, 22), At(Monday.addDays(1), 0), "Nakts");
    logIn();
    TPlannerItem* item = dayItem("Nakts");
    QVERIFY(item);
    // 22:00 in 30-minute slots is slot 44, and the midnight end is slot 48, the day's end, not
    // slot 0 of the same day.
    QCOMPARE(item->ItemBegin, 44);
    QCOMPARE(item->ItemEnd, 48);
    // 24 * 60 = 1440 minutes, so the end is drawn at the bottom of the day.
    QCOMPARE(m_calendar->PlannerDay->ItemEndMinutes(item), 24 * 60);
}

void CalendarTest::newAppointmentToTheEndOfTheDay()
{
    m_practice->practice().addPatient("Bērziņa", "Ilze");
    logIn();
    selectSlots(46, 47);
    TPlanner* planner = m_calendar->PlannerDay;
    // A right click on the selection creates the appointment at once; it is stored before any text
    // is typed.
    mouse(planner, QEvent::MouseButtonPress, planner->CellRect(0, 47).center(), Qt::RightButton);
    QList<TAppointment> rows = stored(m_practice->ownDatabase());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).Start, At(Monday, 23));
    // Ending at slot 47 stores the end as next midnight, the end of that slot.
    QCOMPARE(rows.at(0).End, At(Monday.addDays(1), 0));
    // The default note is the current patient's first name and surname.
    QCOMPARE(rows.at(0).Note, QString("Ilze Bērziņa"));
    // The new item is selected, its text being edited.
    QVERIFY(planner->IsEditing());
    QVERIFY(m_calendar->PlannerEditing);
    QCOMPARE(planner->SelectedItem()->Tag, rows.at(0).Id);
    TestSupport::typeText(planner->Editor(), "Ilze, pārsiešana");
    // Return ends the edit and writes the typed text over the default note.
    QTest::keyClick(planner->Editor(), Qt::Key_Return);
    QVERIFY(!m_calendar->PlannerEditing);
    QCOMPARE(stored(m_practice->ownDatabase()).at(0).Note, QString("Ilze, pārsiešana"));
}

void CalendarTest::newAppointmentTexts_data()
{
    QTest::addColumn<bool>("addName");
    QTest::addColumn<bool>("withPatient");
    QTest::addColumn<QString>("text");
    QTest::newRow("name of the current patient") << true << true << "Ilze Bērziņa";
    // "." is the note used when no name is added.
    QTest::newRow("names not added") << false << true << ".";
    // With no current patient, AddName still leaves the "." note.
    QTest::newRow("no patient") << true << false << ".";
}

void CalendarTest::newAppointmentTexts()
{
    QFETCH(bool, addName);
    QFETCH(bool, withPatient);
    QFETCH(QString, text);
    const auto p = peteris();
    if (withPatient)
        m_practice->practice().addPatient("Bērziņa", "Ilze");
    m_practice->setCalendarOption("AddName", addName ? 1 : 0);
    logIn();
    // In the colleague's calendar, stored in the colleague's database.
    m_calendar->SelectTab(1);
    selectSlots(20, 21);
    // Calls the planner's right-click handler directly with column 0 and slots 20 to 21, so no
    // mouse event is needed.
    m_calendar->PlannerDayPlannerRightClick(0, 20, 21);
    const QList<TAppointment> rows = stored(p.database);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).Note, text);
    QCOMPARE(rows.at(0).Start, At(Monday, 10));
    // Slot 21 ends at 11:00, so the stored end is the end of the last selected slot.
    QCOMPARE(rows.at(0).End, At(Monday, 11));
    QVERIFY(stored(m_practice->ownDatabase()).isEmpty());
    // The new item gets the colleague's colour, the red that 0x0000FF gives.
    QCOMPARE(m_calendar->PlannerDay->SelectedItem()->TrackColor, QColor(255, 0, 0));
}

void CalendarTest::noNewAppointmentOnTheAllTab()
{
    peteris();
    logIn();
    // With only Pēteris checked, tab 2 is the all-calendars tab, which has no owner row to store
    // into.
    m_calendar->SelectTab(2);
    QCOMPARE(m_calendar->CalendarTabRow(2), -1);
    selectSlots(20, 21);
    TPlanner* planner = m_calendar->PlannerDay;
    mouse(planner, QEvent::MouseButtonPress, planner->CellRect(0, 20).center(), Qt::RightButton);
    QCOMPARE(planner->ItemCount(), 0);
    QVERIFY(stored(m_practice->ownDatabase()).isEmpty());
}

void CalendarTest::clearingTheTextDeletesInTheOwnersDatabase()
{
    const auto p = peteris();
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday, 10), At(Monday, 11), "Savs");
    CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    logIn();
    m_calendar->SelectTab(2);
    TPlanner* planner = m_calendar->PlannerDay;
    // Opened on the all-calendars tab, so the delete must find the row's owner from the item
    // itself.
    QTest::mouseDClick(planner, Qt::LeftButton, Qt::NoModifier, planner->ItemRect(dayItem("Pētera")).center());
    QVERIFY(planner->IsEditing());
    QTest::keyClick(planner->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(planner->Editor(), Qt::Key_Delete);
    // Text of spaces only counts as cleared, so the row is deleted rather than saved with blanks.
    QTest::keyClicks(planner->Editor(), "   ");
    QTest::keyClick(planner->Editor(), Qt::Key_Return);
    QVERIFY(stored(p.database).isEmpty());
    QCOMPARE(stored(m_practice->ownDatabase()).size(), 1);
    QVERIFY(!dayItem("Pētera"));
    QVERIFY(dayItem("Savs"));

    // The delete key on the own item deletes it in the own database only.
    planner->SelectItem(dayItem("Savs"));
    // The Delete key goes to the planner, which needs focus after the editor closed.
    planner->setFocus();
    QTest::keyClick(planner, Qt::Key_Delete);
    QVERIFY(stored(m_practice->ownDatabase()).isEmpty());
    QCOMPARE(planner->ItemCount(), 0);
}

void CalendarTest::moveOnTheAllTabChangesTheOwnersRow()
{
    const auto p = peteris();
    const auto l = liga();
    // Both rows have key 1 in their own databases.
    const int own = CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday, 8), At(Monday, 9), "Savs");
    const int his = CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    // Equal keys mean a change found by key alone could hit the wrong database; only Pēteris's row
    // may move.
    QCOMPARE(own, his);
    logIn();
    m_calendar->SelectTab(3);
    // Four 30-minute slots move 10:00 to 12:00.
    dragItem(m_calendar->PlannerDay, dayItem("Pētera"), 4);
    QCOMPARE(stored(p.database).at(0).Start, At(Monday, 12));
    QCOMPARE(stored(p.database).at(0).End, At(Monday, 13));
    QCOMPARE(stored(m_practice->ownDatabase()).at(0).Start, At(Monday, 8));
    QVERIFY(stored(l.database).isEmpty());
    // The item keeps its owner's colour.
    QCOMPARE(dayItem("Pētera")->TrackColor, QColor(255, 0, 0));
}

void CalendarTest::weekMoveChangesTheDay()
{
    const auto p = peteris();
    CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    logIn();
    m_calendar->SelectTab(2);
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    // Three columns right and two slots down: Monday 10:00 becomes Thursday 11:00.
    dragItem(m_calendar->PlannerWeek, weekItem("Pētera"), 2, 3);
    QCOMPARE(stored(p.database).at(0).Start, At(Monday.addDays(3), 11));
    QCOMPARE(stored(p.database).at(0).End, At(Monday.addDays(3), 12));
    // The page's date follows the day the item was dropped on.
    QCOMPARE(m_calendar->CalendarDate, Monday.addDays(3));
}

void CalendarTest::wrongPasswordIsAskedUntilUnchecked()
{
    CalendarPractice::Colleague c;
    c.user = "peteris";
    c.password = "Kolega1";
    // keptPassword differs from the database password, so every connection attempt fails the
    // check.
    c.keptPassword = "Nepareiza";
    c.name = "Pēteris";
    const auto p = m_practice->addColleague(c);
    liga();
    CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    // Two No answers keep the colleague listed, and the question comes back on each later visit to
    // the tab.
    ScriptedMessages messages({QMessageBox::No, QMessageBox::No});
    logIn();
    m_calendar->SelectTab(1);
    // Going back to tab 1 after tab 0 asks a second time, so a refused password is not remembered
    // as accepted.
    m_calendar->SelectTab(0);
    m_calendar->SelectTab(1);
    const QString question = QString("Nepareiza parole datubāzei \"Pēteris\"\nuz kuru ceļš ir \"%1\"\n"
                                     "Vai vēlaties atslēgt šo datubāzi?")
                                 .arg(p.folder);
    QCOMPARE(messages.texts(), (QStringList{question, question}));
    QCOMPARE(messages.shown().at(0).icon, AppMessageBox::Icon::Error);
    QVERIFY(!dayItem("Pētera"));
    QCOMPARE(tabs().size(), 4);

    // Yes takes the calendar off its tab and out of the shown ones.
    messages.answerNext(QMessageBox::Yes);
    m_calendar->SelectTab(3);
    QCOMPARE(messages.texts().size(), 3);
    QCOMPARE(tabs(), (QStringList{"anna", "Līga", "- Visi -"}));
    // Yes also unchecks the colleague in the stored user settings, so the next login leaves the
    // tab out.
    QCOMPARE(UserSettings().CalendarUserAt(0).checked, false);
    QCOMPARE(m_calendar->ActiveTab(), 0);
}

void CalendarTest::colleaguePasswordIsCheckedOncePerRun()
{
    const auto p = peteris();
    liga();
    CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    // Three No answers are scripted, yet none should be used while the passwords match.
    ScriptedMessages messages({QMessageBox::No, QMessageBox::No, QMessageBox::No});
    const int before = ColleaguePasswordChecks();
    logIn();
    m_calendar->SelectTab(3); // all
    QVERIFY(dayItem("Pētera"));
    // Two checked colleagues, two checks; the all-calendars tab needs both databases.
    QCOMPARE(ColleaguePasswordChecks(), before + 2);

    // Other views, tabs and a new login of the same run check nothing again.
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    m_calendar->SelectTab(1);
    m_calendar->SelectTab(3);
    logIn();
    m_calendar->SelectTab(3);
    QCOMPARE(ColleaguePasswordChecks(), before + 2);
    QVERIFY(messages.texts().isEmpty());

    // A password the colleague changed since is checked again, and fails.
    {
        // The braces end the THdbc's life before the page reads that database again.
        THdbc colleague;
        colleague.Attributes = {"DBQ=" + p.database};
        StoreUserPassword(&colleague, p.user, "Jauna1");
    }
    m_calendar->SelectTab(1);
    // A failed read of the colleague's calendar leads to a fresh check rather than reuse of the
    // earlier result.
    QVERIFY(ColleaguePasswordChecks() > before + 2);
    QVERIFY(!messages.texts().isEmpty());
    QVERIFY(messages.texts().first().startsWith("Nepareiza parole datubāzei \"Pēteris\""));
}

void CalendarTest::unreachableColleague_data()
{
    // The "<no folder>" row leaves the folder empty and makes content empty before the checks run.
    QTest::addColumn<QString>("content"); // empty: no file at all
    QTest::newRow("no database in the folder") << QString();
    QTest::newRow("not a practice database") << QString("Šī nav datubāze, tikai teksts.");
    QTest::newRow("folder not given") << QString("<no folder>");
}

void CalendarTest::unreachableColleague()
{
    QFETCH(QString, content);
    // QTemporaryDir removes the share and everything written in it when the test ends.
    QTemporaryDir share;
    CalendarPractice::Colleague c;
    c.user = "janis";
    c.password = "Kolega3";
    c.name = "Jānis";
    c.folder = share.filePath("janis") + "/";
    QDir().mkpath(c.folder);
    // The path where the colleague's database would be looked for.
    const QString file = c.folder + "tervix.mdb";
    // The working folder comes back however the test ends.
    const std::unique_ptr<QString, void (*)(QString*)> previousFolder(new QString(QDir::currentPath()),
        [](QString* folder) {
            QDir::setCurrent(*folder);
            delete folder;
        });
    QString beside;
    if (content == "<no folder>") {
        // A practice database where the program runs must not be taken for it.
        beside = share.filePath("tervix.mdb");
        // A real database copy is put beside the working folder, where a lookup by file name alone
        // would find it.
        QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("tervix.mdb"), beside));
        // Makes the copy writable, so a write would land in it if the program took it for the
        // colleague's database.
        QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner);
        {
            THdbc db;
            db.Attributes = {"DBQ=" + beside};
            // Gives the colleague a login there, so the connection itself would work if that file
            // were used.
            AddUserWhenMissing(&db, c.user, c.password);
        }
        QDir::setCurrent(share.path());
        c.folder.clear();
        content.clear();
    } else if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content.toUtf8());
    }
    // Lists the colleague without creating a database, unlike addColleague.
    m_practice->listColleague(c);
    ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes});
    logIn();
    m_calendar->SelectTab(1);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().at(0).startsWith("Nevar savienoties ar datubāzi \"Jānis\""));
    // Nothing is written where the colleague's database should be.
    m_calendar->PlannerDayPlannerRightClick(0, 20, 21);
    QCOMPARE(messages.texts().size(), 3);
    QCOMPARE(messages.texts().at(1), QString("Datu pārraides kļūda. Pārbaudiet tīkla savienojumu."));
    // A file exists only where the test wrote text, and the text checked below is unchanged.
    QCOMPARE(QFile::exists(file), !content.isEmpty());
    if (!content.isEmpty()) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(in.readAll()), content);
    }
    // The reload after the failed change asked again; Yes took it off.
    QCOMPARE(tabs(), QStringList{"anna"});
    QVERIFY(stored(m_practice->ownDatabase()).isEmpty());
    if (!beside.isEmpty())
        QVERIFY(stored(beside).isEmpty());
}

void CalendarTest::failedChangeShowsTheMessageAndWhatIsStored()
{
    const auto p = peteris();
    CalendarPractice::addAppointment(p.database, At(Monday, 10), At(Monday, 11), "Pētera");
    logIn();
    m_calendar->SelectTab(1);
    QVERIFY(dayItem("Pētera"));
    // Another workstation removed the colleague's calendar row meanwhile and
    // the colleague changed the password: the change cannot be written.
    {
        THdbc db;
        db.Attributes = {"DBQ=" + p.database};
        // With the new password the page can no longer write to this database.
        StoreUserPassword(&db, p.user, "Cita-parole");
    }
    // Ok closes the transmission error; No answers the wrong-password question that follows.
    ScriptedMessages messages({QMessageBox::Ok, QMessageBox::No});
    dragItem(m_calendar->PlannerDay, dayItem("Pētera"), 2);
    QCOMPARE(messages.texts().value(0), QString("Datu pārraides kļūda. Pārbaudiet tīkla savienojumu."));
    QVERIFY(messages.texts().value(1).startsWith("Nepareiza parole datubāzei"));
    // The row stays at 10:00, as read before the drag.
    QCOMPARE(stored(p.database).at(0).Start, At(Monday, 10));
}

void CalendarTest::workingHours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("activeStart");
    QTest::addColumn<int>("activeEnd");
    QTest::addColumn<QStringList>("messages");
    // The tested day is Monday, the logged-in day, which takes the second start;end pair of the
    // cal_times text; these five pairs follow it.
    const QString rest = "9:00;18:00;9:00;18:00;9:00;18:00;9:00;18:00;9:00;18:00;";
    QTest::newRow("8:30 to 16:45 in 30-minute slots")
        << "9:00;18:00;8:30;16:45;" + rest << 30 << 8 * 60 + 30 << 17 * 60 << QStringList();
    QTest::newRow("rounded to 15 minutes")
        << "9:00;18:00;8:20;16:50;" + rest << 15 << 8 * 60 + 15 << 16 * 60 + 45 << QStringList();
    // Both Monday fields are invalid ("x", then the empty field before rest); each gives a message
    // and falls back to 9:00 or 18:00.
    QTest::newRow("no time falls back to 9:00 and 18:00") << "9:00;18:00;x;;"
            + rest << 30 << 9 * 60 << 18 * 60 << QStringList{"'x' nav derīgs laiks.", "'' nav derīgs laiks."};
}

void CalendarTest::workingHours()
{
    QFETCH(QString, text);
    QFETCH(int, interval);
    QFETCH(int, activeStart);
    QFETCH(int, activeEnd);
    QFETCH(QStringList, messages);
    CalendarPractice::execute(m_practice->ownDatabase(),
        QString("INSERT INTO temp_resource (Type, Des) VALUES ('cal_times', '%1')").arg(text));
    m_practice->setCalendarOption("TimeInterval", interval);
    ScriptedMessages shown;
    logIn();
    QCOMPARE(m_calendar->PlannerDay->SlotMinutes(), interval);
    QCOMPARE(m_calendar->PlannerDay->ActiveStartMinutes(), activeStart);
    QCOMPARE(m_calendar->PlannerDay->ActiveEndMinutes(), activeEnd);
    // Only the last messages.size() texts are compared; with no expected message the slice is
    // empty, and earlier texts are not checked.
    QCOMPARE(shown.texts().mid(shown.texts().size() - messages.size()), messages);
    // Sunday keeps the default hours.
    m_calendar->SetPickerDate(Sunday);
    QCOMPARE(m_calendar->PlannerDay->ActiveStartMinutes(), 9 * 60);
}

void CalendarTest::weekClicksOpenTheDay()
{
    const int id = CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday.addDays(2), 15),
        At(Monday.addDays(2), 16), "Trešdien");
    logIn();
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    TPlanner* week = m_calendar->PlannerWeek;
    // Section 0 is the time column, so section 5 is the fifth day, Friday, Monday + 4.
    QTest::mouseClick(week, Qt::LeftButton, Qt::NoModifier, week->HeaderSectionRect(5).center());
    QCOMPARE(m_calendar->pcCalendar->currentWidget(), m_calendar->tsDay);
    QCOMPARE(m_calendar->PickerDate(), Monday.addDays(4));
    QCOMPARE(m_calendar->CalendarDate, Monday.addDays(4));

    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    // A double click on an item opens its day and selects that appointment.
    QTest::mouseDClick(week, Qt::LeftButton, Qt::NoModifier, week->ItemRect(weekItem("Trešdien")).center());
    QCOMPARE(m_calendar->pcCalendar->currentWidget(), m_calendar->tsDay);
    QCOMPARE(m_calendar->PickerDate(), Monday.addDays(2));
    QVERIFY(m_calendar->PlannerDay->SelectedItem());
    QCOMPARE(m_calendar->PlannerDay->SelectedItem()->Tag, id);
    // Scrolled so that 15:00 shows.
    const int top = m_calendar->PlannerDay->TopSlot();
    // 15:00 is slot 30 in 30-minute slots, and it must lie in the visible range.
    QVERIFY(top <= 30 && 30 < top + m_calendar->PlannerDay->VisibleSlotCount());

    // The week buttons move by seven days.
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    // The picked day is Wednesday, Monday + 2, so one week on gives Monday + 9.
    m_calendar->sbNext1->click();
    QCOMPARE(m_calendar->CalendarDate, Monday.addDays(9));
    QCOMPARE(m_calendar->PickerDate(), Monday.addDays(9));
    // The only appointment is in the previous week.
    QCOMPARE(week->ItemCount(), 0);
}

void CalendarTest::showTimeAndActiveTabAreStored()
{
    peteris();
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday, 9), At(Monday, 9, 30), "Savs");
    logIn();
    QCOMPARE(dayItem("Savs")->Caption, TPlannerItem::CaptionType::None);
    m_calendar->cbShowTime->click();
    QCOMPARE(dayItem("Savs")->Caption, TPlannerItem::CaptionType::Time);
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Calendar");
    // ShowTime is written as soon as the box is clicked, before any close.
    QCOMPARE(reg.ReadBool("ShowTime", false), true);

    m_calendar->SelectTab(2);
    // ActiveTab is written when the window closes, so it is read after the close.
    m_practice->window()->close();
    QCOMPARE(reg.ReadInteger("ActiveTab", -1), 2);
    // The next login shows the same tab and the stored choice.
    m_practice->window()->LogIn();
    QCOMPARE(m_practice->calendar()->ActiveTab(), 2);
    QVERIFY(m_practice->calendar()->cbShowTime->isChecked());
}

void CalendarTest::savingTheColleagueListRebuildsTheTabs()
{
    peteris();
    liga();
    m_practice->practice().optionsForm();
    logIn();
    QCOMPARE(tabs().size(), 4);
    // Row 0 is Pēteris. Changing the table alone leaves the tabs as they were until the list is
    // saved.
    NamedChild<QTableWidget>(fmOptions, "asgCU")->item(0, cuChecked)->setCheckState(Qt::Unchecked);
    QCOMPARE(tabs().size(), 4);
    // Saving rebuilds the tabs from the new list, dropping Pēteris.
    QVERIFY(fmOptions->SaveCalendarUsers());
    QCOMPARE(tabs(), (QStringList{"anna", "Līga", "- Visi -"}));
}

void CalendarTest::saveCommandEndsTheEdit()
{
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Monday, 9), At(Monday, 9, 30), "Savs");
    logIn();
    QAction* save = Named<QAction>(m_practice->window(), "actDBPost");
    // The save command is enabled only while an appointment is being edited.
    QVERIFY(!save->isEnabled());
    m_calendar->PlannerDay->EditItem(dayItem("Savs"));
    QVERIFY(save->isEnabled());
    TestSupport::typeText(m_calendar->PlannerDay->Editor(), "Labots");
    save->trigger();
    QVERIFY(!save->isEnabled());
    QCOMPARE(stored(m_practice->ownDatabase()).at(0).Note, QString("Labots"));
    // Leaving the page ends an edit too.
    m_calendar->PlannerDay->EditItem(dayItem("Labots"));
    TestSupport::typeText(m_calendar->PlannerDay->Editor(), "Vēlreiz");
    // Switching to the patients page stores the open edit without the save command.
    m_practice->window()->ShowPageByTag(PatientsPageTag);
    QCOMPARE(stored(m_practice->ownDatabase()).at(0).Note, QString("Vēlreiz"));
}

void CalendarTest::optionsReachThePlanners()
{
    CalendarPractice::addAppointment(m_practice->ownDatabase(), At(Sunday, 9), At(Sunday, 10), "Svētdien");
    logIn(Sunday);
    m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    QCOMPARE(weekItem("Svētdien")->ItemPos, 6);
    QVERIFY(!m_calendar->PlannerDay->TwelveHour());
    // What the options form's OK applies: 12 hours, Sunday first, a taller row.
    TestSupport::setUserSetting("\\Calendar", "1224h", 0);
    TestSupport::setUserSetting("\\Calendar", "WeekStartWith", 0);
    TestSupport::setUserSetting("\\Calendar", "DisplayScale", 40);
    // ApplyUserSettings pushes the stored values into the open page, so nothing here logs in
    // again.
    ApplyUserSettings();
    for (TPlanner* planner : {m_calendar->PlannerDay, m_calendar->PlannerWeek}) {
        QVERIFY(planner->TwelveHour());
        QCOMPARE(planner->RowHeight(), 40);
    }
    QCOMPARE(m_calendar->CCal->firstDayOfWeek(), Qt::Sunday);
    // The shown week is rebuilt from Sunday.
    QCOMPARE(weekItem("Svētdien")->ItemPos, 0);
    // The month table's first heading follows the new week start.
    QCOMPARE(m_calendar->asgMonthTop->item(0, 0)->text(), QStringLiteral("svētdiena"));
}

void CalendarTest::colleaguesSlotLength()
{
    CalendarPractice::Colleague c;
    c.user = "janis";
    c.password = "Kolega3";
    c.name = "Jānis";
    // The colleague's own slot length, which their tab uses instead of the own 20 minutes.
    c.interval = "15";
    const auto j = m_practice->addColleague(c);
    CalendarPractice::addAppointment(j.database, At(Monday, 10, 15), At(Monday, 10, 45), "Jāņa");
    m_practice->setCalendarOption("TimeInterval", 20);
    logIn();
    QCOMPARE(m_calendar->PlannerDay->SlotMinutes(), 20);
    m_calendar->SelectTab(1);
    QCOMPARE(m_calendar->PlannerDay->SlotMinutes(), 15);
    // 10:15 in 15-minute slots is 615 / 15 = 41, and 10:45 gives 645 / 15 = 43.
    QCOMPARE(dayItem("Jāņa")->ItemBegin, 41);
    QCOMPARE(dayItem("Jāņa")->ItemEnd, 43);
    // Its working hours are the colleague's own (the default 9:00 to 18:00).
    QCOMPARE(m_calendar->PlannerDay->ActiveStartMinutes(), 9 * 60);
    m_calendar->SelectTab(2);
    // Tab 2 is the all-calendars tab, which uses the own 20-minute slots.
    QCOMPARE(m_calendar->PlannerDay->SlotMinutes(), 20);
}

void CalendarTest::appointmentPastMidnightKeepsItsEnd_data()
{
    QTest::addColumn<bool>("week");
    QTest::addColumn<bool>("startEdge");
    QTest::addColumn<int>("slotDelta");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("stored");
    // A move keeps the two hours; a drag of the start keeps the end.
    QTest::newRow("moved an hour earlier")
        << false << false << -2 << 0 << "2024-02-05 22:00:00 - 2024-02-06 00:00:00 Nakts";
    QTest::newRow("start dragged an hour earlier")
        << false << true << -2 << 0 << "2024-02-05 22:00:00 - 2024-02-06 01:00:00 Nakts";
    QTest::newRow("moved to Wednesday in the week")
        << true << false << 0 << 2 << "2024-02-07 23:00:00 - 2024-02-08 01:00:00 Nakts";
}

void CalendarTest::appointmentPastMidnightKeepsItsEnd()
{
    QFETCH(bool, week);
    QFETCH(bool, startEdge);
    QFETCH(int, slotDelta);
    QFETCH(int, days);
    QFETCH(QString, stored);
    const QString own = m_practice->ownDatabase();
    CalendarPractice::addAppointment(own, At(Monday, 23), At(Monday.addDays(1), 1), "Nakts");
    logIn();
    if (week)
        m_calendar->pcCalendar->setCurrentWidget(m_calendar->tsWeek);
    TPlanner* planner = week ? m_calendar->PlannerWeek : m_calendar->PlannerDay;
    TPlannerItem* item = week ? weekItem("Nakts") : dayItem("Nakts");
    QVERIFY(item);
    if (startEdge)
        dragStartEdge(planner, item, slotDelta);
    else
        dragItem(planner, item, slotDelta, days);
    // Read as text by sqlite3, so the check compares the exact stored times.
    QCOMPARE(StoredText(own), QStringList{stored});
}

void CalendarTest::skippedHourIsStoredAsChosen()
{
    // Riga's clocks go from 03:00 to 04:00 on the last Sunday of March: the
    // calendar keeps the wall-clock times the doctor chose in that hour.
    TestSupport::LocalTimeZone riga("Europe/Riga");
    if (!riga.Available())
        QSKIP("the Europe/Riga zone is not installed");
    // The clock change on this day is the one the comment above describes.
    const QDate changeDay(2026, 3, 29);
    const QString own = m_practice->ownDatabase();
    CalendarPractice::addAppointment(own, At(changeDay, 1), At(changeDay, 2), "Pārcelts");
    // AddName 0 makes the new appointment's note ".".
    m_practice->setCalendarOption("AddName", 0);
    logIn(changeDay);
    // A new one made in the hour that does not exist.
    selectSlots(7, 7);
    TPlanner* planner = m_calendar->PlannerDay;
    mouse(planner, QEvent::MouseButtonPress, planner->CellRect(0, 7).center(), Qt::RightButton);
    QVERIFY(planner->IsEditing());
    QTest::keyClick(planner->Editor(), Qt::Key_Return);
    // One moved by two hours, into it.
    dragItem(planner, dayItem("Pārcelts"), 4);
    QCOMPARE(StoredText(own),
        (QStringList{"2026-03-29 03:00:00 - 2026-03-29 04:00:00 Pārcelts",
            "2026-03-29 03:30:00 - 2026-03-29 04:00:00 ."}));
    // Both are found again on their day.
    m_calendar->SetPickerDate(changeDay.addDays(1));
    m_calendar->SetPickerDate(changeDay);
    QVERIFY(dayItem("Pārcelts"));
    // 03:00 read back is slot 6, the same wall-clock time it was stored with.
    QCOMPARE(dayItem("Pārcelts")->ItemBegin, 6);
    QCOMPARE(planner->ItemCount(), 2);
    // Read back in that hour, it is the row the next change expects.
    ScriptedMessages messages;
    // Scrolls so the 03:30 item is on screen for the double click.
    planner->SetTopSlot(4);
    QTest::mouseDClick(planner, Qt::LeftButton, Qt::NoModifier, planner->ItemRect(dayItem(".")).center());
    QVERIFY(planner->IsEditing());
    TestSupport::typeText(planner->Editor(), QStringLiteral("Jānis"));
    QTest::keyClick(planner->Editor(), Qt::Key_Return);
    // No scripted answers are given, and no message may appear: the row read back matches what the
    // change expects.
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(StoredText(own).last(), QStringLiteral("2026-03-29 03:30:00 - 2026-03-29 04:00:00 Jānis"));
}

void CalendarTest::changeOfAnAppointmentDeletedElsewhere_data()
{
    QTest::addColumn<bool>("colleague");
    QTest::addColumn<QString>("change");
    // Six rows, own and colleague's calendars, each with a move, a text edit and a delete.
    for (const bool colleague : {false, true}) {
        for (const char* change : {"move", "text", "delete"})
            QTest::addRow("%s, %s", colleague ? "colleague's" : "own", change)
                << colleague << QString::fromLatin1(change);
    }
}

void CalendarTest::changeOfAnAppointmentDeletedElsewhere()
{
    QFETCH(bool, colleague);
    QFETCH(QString, change);
    const QString database = colleague ? peteris().database : m_practice->ownDatabase();
    CalendarPractice::addAppointment(database, At(Monday, 10), At(Monday, 11), "Dzēsts");
    CalendarPractice::addAppointment(database, At(Monday, 12), At(Monday, 13), "Paliek");
    logIn();
    m_calendar->SelectTab(colleague ? 1 : 0);
    TPlanner* planner = m_calendar->PlannerDay;
    QVERIFY(dayItem("Dzēsts"));
    // Another workstation deletes it meanwhile and adds one more.
    ElsewhereOn(database, QStringLiteral("DELETE FROM calendar WHERE Note = 'Dzēsts'"));
    ElsewhereOn(database,
        QStringLiteral("INSERT INTO calendar (StartTime, EndTime, Note) "
                       "VALUES ('2024-02-05 15:00:00', '2024-02-05 16:00:00', 'Jauns')"));

    ScriptedMessages messages;
    if (change == QLatin1String("move")) {
        dragItem(planner, dayItem("Dzēsts"), 2);
    } else if (change == QLatin1String("text")) {
        QTest::mouseDClick(planner, Qt::LeftButton, Qt::NoModifier, planner->ItemRect(dayItem("Dzēsts")).center());
        QVERIFY(planner->IsEditing());
        TestSupport::typeText(planner->Editor(), QStringLiteral(" vēlāk"));
        QTest::keyClick(planner->Editor(), Qt::Key_Return);
    } else {
        planner->SelectItem(dayItem("Dzēsts"));
        planner->setFocus();
        QTest::keyClick(planner, Qt::Key_Delete);
    }
    // Each kind of change meets the same warning, since the row it was made on is gone.
    QCOMPARE(messages.texts(), QStringList{"Ieraksts kalendārā nav atrasts. Iespējams, to izdzēsa cits lietotājs."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    // The day shows what is stored.
    QVERIFY(!dayItem("Dzēsts"));
    QVERIFY(dayItem("Paliek"));
    QVERIFY(dayItem("Jauns"));
    // The attempted change wrote nothing, so only the other workstation's rows are stored.
    QCOMPARE(StoredText(database),
        (QStringList{"2024-02-05 12:00:00 - 2024-02-05 13:00:00 Paliek",
            "2024-02-05 15:00:00 - 2024-02-05 16:00:00 Jauns"}));
}

void CalendarTest::changeOfAnAppointmentChangedElsewhere_data()
{
    QTest::addColumn<bool>("colleague");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QStringList>("changes");
    // refused marks rows where the other workstation changed the same appointment, so the change
    // here is turned down with a warning.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("stored");
    const QString noteChanged = QStringLiteral("UPDATE calendar SET Note = 'Vizīte atcelta' WHERE Note = 'Vizīte'");
    const QString startChanged
        = QStringLiteral("UPDATE calendar SET StartTime = '2024-02-05 09:30:00' WHERE Note = 'Vizīte'");
    const QString endChanged
        = QStringLiteral("UPDATE calendar SET EndTime = '2024-02-05 11:30:00' WHERE Note = 'Vizīte'");
    const QString otherChanged = QStringLiteral("UPDATE calendar SET Note = 'Cits mainīts' WHERE Note = 'Cits'");
    const QString other = QStringLiteral("2024-02-05 12:00:00 - 2024-02-05 13:00:00 Cits");
    const QString otherAsChanged = QStringLiteral("2024-02-05 12:00:00 - 2024-02-05 13:00:00 Cits mainīts");
    const QStringList move{QStringLiteral("move")};
    const QStringList text{QStringLiteral("text")};

    QTest::newRow("own, text changed, moved here")
        << false << noteChanged << move << true
        << QStringList{"2024-02-05 10:00:00 - 2024-02-05 11:00:00 Vizīte atcelta", other};
    QTest::newRow("own, start changed, text edited here")
        << false << startChanged << text << true
        << QStringList{"2024-02-05 09:30:00 - 2024-02-05 11:00:00 Vizīte", other};
    QTest::newRow("own, end changed, moved here")
        << false << endChanged << move << true
        << QStringList{"2024-02-05 10:00:00 - 2024-02-05 11:30:00 Vizīte", other};
    QTest::newRow("colleague's, text changed, text edited here")
        << true << noteChanged << text << true
        << QStringList{"2024-02-05 10:00:00 - 2024-02-05 11:00:00 Vizīte atcelta", other};
    QTest::newRow("colleague's, start changed, moved here")
        << true << startChanged << move << true
        << QStringList{"2024-02-05 09:30:00 - 2024-02-05 11:00:00 Vizīte", other};
    // What this workstation wrote itself is what the next change expects.
    QTest::newRow("own, another row changed, text then move here")
        << false << otherChanged << QStringList{"text", "move"} << false
        << QStringList{"2024-02-05 11:00:00 - 2024-02-05 12:00:00 Vizīte vēlāk", otherAsChanged};
    QTest::newRow("colleague's, unchanged, move then text here")
        << true << QString() << QStringList{"move", "text"} << false
        << QStringList{"2024-02-05 11:00:00 - 2024-02-05 12:00:00 Vizīte vēlāk", other};
}

void CalendarTest::changeOfAnAppointmentChangedElsewhere()
{
    QFETCH(bool, colleague);
    QFETCH(QString, elsewhere);
    QFETCH(QStringList, changes);
    QFETCH(bool, refused);
    QFETCH(QStringList, stored);
    const QString database = colleague ? peteris().database : m_practice->ownDatabase();
    CalendarPractice::addAppointment(database, At(Monday, 10), At(Monday, 11), "Vizīte");
    CalendarPractice::addAppointment(database, At(Monday, 12), At(Monday, 13), "Cits");
    logIn();
    m_calendar->SelectTab(colleague ? 1 : 0);
    TPlanner* planner = m_calendar->PlannerDay;
    TPlannerItem* item = dayItem("Vizīte");
    QVERIFY(item);
    // Another workstation changes a row meanwhile; this one still shows
    // what it read.
    if (!elsewhere.isEmpty())
        ElsewhereOn(database, elsewhere);

    ScriptedMessages messages;
    for (const QString& change : changes) {
        // The item read at login must still be in the planner before each change, so a second
        // change works on the same item after the first.
        QVERIFY(planner->Contains(item));
        if (change == QLatin1String("move")) {
            dragItem(planner, item, 2);
        } else {
            QTest::mouseDClick(planner, Qt::LeftButton, Qt::NoModifier, planner->ItemRect(item).center());
            QVERIFY(planner->IsEditing());
            TestSupport::typeText(planner->Editor(), QStringLiteral("Vizīte vēlāk"));
            QTest::keyClick(planner->Editor(), Qt::Key_Return);
        }
    }
    QCOMPARE(StoredText(database), stored);
    if (!refused) {
        QVERIFY(messages.texts().isEmpty());
        return;
    }
    QCOMPARE(messages.texts(), QStringList{"Ieraksts kalendārā ir mainīts. Iespējams, to izmainīja cits lietotājs."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    // The day was read again: it shows the other workstation's change.
    QCOMPARE(planner->ItemCount(), 2);
    // The note starts at the sixth space-separated part: "date time - date time note", so section
    // 5 onward gives, for example, "Vizīte atcelta".
    const QString shownNote = stored.first().section(u' ', 5);
    QVERIFY2(dayItem(shownNote), qPrintable(shownNote));
    const QTime start = QTime::fromString(stored.first().section(u' ', 1, 1), QStringLiteral("HH:mm:ss"));
    // Example: a stored start of 09:30 in 30-minute slots is 570 / 30 = slot 19, where the reread
    // item must begin.
    QCOMPARE(dayItem(shownNote)->ItemBegin, (start.hour() * 60 + start.minute()) / planner->SlotMinutes());
}

ORDIVALE_TEST(CalendarTest)
#include "tst_calendar.moc"

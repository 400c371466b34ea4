// The month view: six weeks of days, each listing its appointments.
#include "mainwindow/calendar/mainCalendar.h"

#include "platform/text/LatvianLocale.h"

#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "mainwindow/calendar/CalendarRules.h"
#include "mainwindow/calendar/mainCalendarTexts.h"
#include "platform/db/EODBC.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Six weeks of seven days.
constexpr int MonthGridCells = 42;

int MonthWeekStartIndex()
{
    // A negative week-start index is treated as 0.
    return qMax(0, UserSettings().WeekStartIndex());
}

int MonthKey(const QDate& date)
{
    // Each month gets its own number, and consecutive months differ by one: December of one year
    // gives y*12+12 and the next January gives y*12+13.
    return date.year() * 12 + date.month();
}

} // namespace

void TCalendarPage::ShowMonth(int tab)
{
    DateLabelMonth->setText(LatvianLocale().toString(CalendarDate, CalendarTexts::MonthLabelFormat));
    const int row = CalendarTabRow(tab);
    // The month grid has no all-calendars view, so only the label changes.
    if (row == -1)
        return;
    const int w = MonthWeekStartIndex();
    const QDate first(CalendarDate.year(), CalendarDate.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // The cells are rebuilt and selected before loading, so any failure below still leaves the
    // bare days of the month shown.
    RunFill([&] {
        FillMonthCells(CalendarRules::MonthOrigin(CalendarDate, w));
        SelectMonthCell(CalendarDate);
        QList<TAppointment> rows;
        if (row == 0) {
            if (!RunGuarded([&] { rows = CalendarStore::LoadAppointments(m_own, first, last, true); }))
                return;
        } else {
            const TCalendarOwner owner = TabOwner(tab);
            TColleagueAccess access = TColleagueAccess::CannotConnect;
            {
                TColleagueSession session(&m_colleague, owner);
                access = session.Open();
                if (access == TColleagueAccess::Open) {
                    try {
                        rows = CalendarStore::LoadAppointments(m_colleague, first, last, true);
                    } catch (const EODBC&) {
                        access = TColleagueAccess::CannotConnect;
                    }
                }
            }
            // Any answer leaves the bare days; Yes also takes the calendar off.
            if (access != TColleagueAccess::Open) {
                if (AskToUncheck(owner, access)) {
                    UncheckColleague(owner);
                    FillCalendarTabs(0);
                }
                return;
            }
        }
        const bool twelve = UserSettings().Use12HourClock();
        QList<QStringList> lines(MonthGridCells);
        for (const TAppointment& appointment : std::as_const(rows)) {
            const int index = CalendarRules::MonthCellIndex(appointment.Start.date(), w);
            // Appointments that fall outside the six weeks shown are skipped.
            if (index < 0 || index >= MonthGridCells)
                continue;
            // Each line is the start time, a space and the first line of the note.
            lines[index].append(CalendarRules::MonthTimeText(appointment.Start.time(), twelve) + QLatin1Char(' ')
                + CalendarRules::FirstLine(appointment.Note));
        }
        for (int index = 0; index < MonthGridCells; ++index) {
            if (lines.at(index).isEmpty())
                continue;
            // An index maps to row index/7 and column index%7, so index 15 is row 2, column 1. The
            // day number comes from the date stored in the cell.
            QTableWidgetItem* cell = asgMonth->item(index / 7, index % 7);
            cell->setText(CalendarRules::MonthCellText(cell->data(Qt::UserRole).toDate().day(), lines.at(index)));
            cell->setToolTip(cell->text());
        }
    });
}

void TCalendarPage::FillMonthCells(const QDate& origin)
{
    // Recorded here so navigation can tell whether a date falls in the grid's month.
    m_monthShown = MonthKey(CalendarDate);
    const QColor otherMonth = palette().color(QPalette::Button);
    const QColor thisMonth = palette().color(QPalette::Base);
    for (int index = 0; index < MonthGridCells; ++index) {
        const QDate day = origin.addDays(index);
        auto* cell = new QTableWidgetItem(CalendarRules::MonthCellText(day.day(), {}));
        // The cell's date, read back by MonthCellDate and by ShowMonth's text.
        cell->setData(Qt::UserRole, day);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Days of the shown month get the base colour, and days spilling over from neighbouring
        // months get the button colour.
        cell->setBackground(MonthKey(day) == m_monthShown ? thisMonth : otherMonth);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        asgMonth->setItem(index / 7, index % 7, cell);
    }
}

QDate TCalendarPage::MonthCellDate(int row, int column) const
{
    const QTableWidgetItem* cell = asgMonth->item(row, column);
    // An empty cell gives an invalid date.
    return cell ? cell->data(Qt::UserRole).toDate() : QDate();
}

void TCalendarPage::SelectMonthCell(const QDate& day)
{
    const int index = CalendarRules::MonthCellIndex(day, MonthWeekStartIndex());
    // Moving the selection must not go through the grid's signals back into the handlers.
    const QSignalBlocker blocker(asgMonth);
    asgMonth->setCurrentCell(index / 7, index % 7);
}

void TCalendarPage::MonthTabChange(int tab)
{
    // Not the all-calendars tab; with one tab there is nothing to change to.
    const bool refused = TabCount() <= 1 || (m_hasAllTab && tab == TabCount() - 1);
    // A refused tab is set back to the last accepted one with the tab bar's signals blocked, so no
    // tab-change handler runs a second time.
    if (refused) {
        const QSignalBlocker blocker(tsetCal);
        tsetCal->setCurrentIndex(m_lastTab);
        return;
    }
    m_lastTab = tab;
    // The grid is loaded only while the page is the window's shown page.
    if (IsShown())
        ShowMonth(tab);
}

void TCalendarPage::sbBack2Click()
{
    CalendarDate = CalendarRules::StepMonth(CalendarDate, -1);
    ShowMonth(ActiveTab());
}

void TCalendarPage::sbNext2Click()
{
    CalendarDate = CalendarRules::StepMonth(CalendarDate, 1);
    ShowMonth(ActiveTab());
}

void TCalendarPage::asgMonthMouseUp()
{
    const QDate day = MonthCellDate(asgMonth->currentRow(), asgMonth->currentColumn());
    if (!day.isValid())
        return;
    CalendarDate = day;
    // Clicking a day from a neighbouring month moves the grid to that month. A day inside the
    // shown month only changes the date.
    if (MonthKey(day) != m_monthShown)
        ShowMonth(ActiveTab());
}

void TCalendarPage::asgMonthKeyDown(int key)
{
    int days = 0;
    switch (key) {
    case Qt::Key_Left:
        days = -1;
        break;
    case Qt::Key_Right:
        days = 1;
        break;
    case Qt::Key_Up:
        days = -7;
        break;
    case Qt::Key_Down:
        days = 7;
        break;
    default:
        return;
    }
    CalendarDate = CalendarDate.addDays(days);
    // Crossing into another month, for example Down from the last week, rebuilds the grid and
    // selects the date there. Otherwise only the selection moves.
    if (MonthKey(CalendarDate) != m_monthShown)
        ShowMonth(ActiveTab());
    else
        SelectMonthCell(CalendarDate);
}

void TCalendarPage::asgMonthDblClickCell()
{
    if (pcCalendar->currentWidget() == tsDay)
        return;
    // Switches to the day view, and does nothing when it is already shown.
    pcCalendar->setCurrentWidget(tsDay);
}

bool TCalendarPage::eventFilter(QObject* watched, QEvent* event)
{
    // The handled keys are consumed, so the grid's own key handling does not move its current cell
    // as well. Other keys go on as usual.
    if (watched == asgMonth && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            asgMonthKeyDown(key);
            return true;
        case Qt::Key_PageUp:
            sbBack2Click();
            return true;
        case Qt::Key_PageDown:
            sbNext2Click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            asgMonthDblClickCell();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

// The calendar's rules of dates, slots and texts, apart from its widgets.
// Weekdays count 1 (Sunday) to 7 (Saturday); the week-start index is 0 for
// Sunday and 1 for Monday.
namespace CalendarRules {

inline constexpr int MinutesPerDay = 24 * 60;

int WeekdaySundayFirst(const QDate& date);
// The first day of the week that holds date.
QDate WeekStart(const QDate& date, int weekStartIndex);
// The column of date in a week view: 0 for the week's first day, 6 its last.
int WeekPosition(const QDate& date, int weekStartIndex);

// The time stamps of a slot range on a day: the end of the day is 00:00 of
// the next day. Seconds are always 0.
QDateTime DayTime(const QDate& day, int minutesOfDay);

// Time arithmetic on the wall clock: the change to or from summer time
// neither lengthens nor shortens an appointment, and a time of day that the
// change skips stays the time the user chose.
QDateTime AddWallClockSeconds(const QDateTime& at, qint64 seconds);
qint64 WallClockSecondsBetween(const QDateTime& from, const QDateTime& to);

// An appointment's times after the user dragged it in a planner, from the
// times it had (start and end as stored, end invalid when none) and those
// its item now shows on its day. A move keeps the appointment's length, a
// resize keeps the edge that was not dragged, whatever day either falls on
// (an appointment past midnight shows only up to the end of its day).
struct AppointmentTimes {
    QDateTime start;
    QDateTime end;
};
enum class PlannerDrag { Move, StartEdge, EndEdge };
AppointmentTimes DraggedTimes(const AppointmentTimes& stored, const AppointmentTimes& shown, PlannerDrag drag);

// An appointment's place in a planner of slotMinutes slots with lastSlot
// the last displayed slot: begin from the start's hours and minutes, end
// from the end's. A begin beyond the last slot moves to the last slot, an
// end at midnight reaches to the end of the day, and an end not after the
// begin gets one slot.
struct SlotRange {
    int begin = 0;
    int end = 1;
};
SlotRange AppointmentSlots(const QTime& start, const QTime& end, int slotMinutes, int lastSlot);

// Minutes rounded to a multiple of the slot length, half up.
int RoundedMinutes(int minutes, int slotMinutes);
// The slot a working-hours time starts (its minutes rounded first).
int WorkingSlot(const QTime& time, int slotMinutes);
// The top row that shows target slot f, given the first active slot, the
// rows visible and the last displayed slot.
int ScrollTopSlot(int target, int firstActive, int visibleRows, int lastSlot);

// A working-hours time as the options form writes it ("H:MM"), read
// whatever the locale; invalid when the text is no time of day.
QTime ParseWorkTime(const QString& text);
// The start and end fields of a day in a working-hours text ("9:00;18:00;"
// for each day from Sunday), as written; empty when the text is too short.
struct WorkingFields {
    QString start;
    QString end;
};
WorkingFields WorkingFieldsOn(const QString& workTimeText, const QDate& day);

// ---- month view ---------------------------------------------------------
// Days of the previous month shown before the 1st.
int MonthLeadDays(const QDate& anyDayOfMonth, int weekStartIndex);
// The date in the top-left cell.
QDate MonthOrigin(const QDate& anyDayOfMonth, int weekStartIndex);
// The grid index (row * 7 + column) of a day of the shown month.
int MonthCellIndex(const QDate& day, int weekStartIndex);
// One month on or back with the same day of the month, lowered to the
// month's last day where it does not exist.
QDate StepMonth(const QDate& date, int months);
// "9:05" or, with the 12-hour option, "9:05am"; 12:05 is "12:05pm", 0:30
// is "0:30am", 13:00 is "1:00pm".
QString MonthTimeText(const QTime& time, bool twelveHour);
// The text up to the first line break.
QString FirstLine(const QString& note);
// A cell's lines: "- 5 -" and one line per appointment of the day.
QString MonthCellText(int dayOfMonth, const QStringList& appointmentLines);

} // namespace CalendarRules

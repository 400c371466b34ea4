/*
 * Calendar arithmetic without widgets: weekday numbering, week and month grids, slot ranges,
 * working-hours texts and wall-clock time sums. The functions keep no state, and each result comes
 * from its arguments alone.
 */
#include "mainwindow/calendar/CalendarRules.h"

#include <QRegularExpression>
#include <algorithm>

namespace CalendarRules {

int WeekdaySundayFirst(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7; the modulo turns Sunday into 1 and Saturday into 7.
    return date.dayOfWeek() % 7 + 1;
}

QDate WeekStart(const QDate& date, int weekStartIndex)
{
    const int weekday = WeekdaySundayFirst(date);
    // A Wednesday (4) with Monday weeks (1) goes back 4 - 1 - 1 = 2 days. A Sunday with Monday
    // weeks would land on the next Monday, so it goes back a further week.
    QDate start = date.addDays(-weekday + 1 + weekStartIndex);
    if (weekStartIndex == weekday)
        start = start.addDays(-7);
    return start;
}

int WeekPosition(const QDate& date, int weekStartIndex)
{
    // A Sunday with Monday weeks gives (1 - 1 - 1 + 7) % 7 = 6, the last column.
    return (WeekdaySundayFirst(date) - 1 - weekStartIndex + 7) % 7;
}

QDateTime DayTime(const QDate& day, int minutesOfDay)
{
    if (minutesOfDay >= MinutesPerDay)
        return QDateTime(day.addDays(1), QTime(0, 0));
    return QDateTime(day, QTime(minutesOfDay / 60, minutesOfDay % 60));
}

QDateTime AddWallClockSeconds(const QDateTime& at, qint64 seconds)
{
    // Reading the local clock time as UTC means addSecs meets no summer-time change; the sum is
    // then read back as a local clock time. For example, 23:00 plus 7200 s is 01:00 of the next
    // day.
    const QDateTime wall = QDateTime(at.date(), at.time(), Qt::UTC).addSecs(seconds);
    return QDateTime(wall.date(), wall.time());
}

qint64 WallClockSecondsBetween(const QDateTime& from, const QDateTime& to)
{
    return QDateTime(from.date(), from.time(), Qt::UTC).secsTo(QDateTime(to.date(), to.time(), Qt::UTC));
}

AppointmentTimes DraggedTimes(const AppointmentTimes& stored, const AppointmentTimes& shown, PlannerDrag drag)
{
    // Without both stored dates and a positive length, the item's own times are all there is to go
    // on.
    const bool known = stored.start.date().isValid() && stored.end.date().isValid()
        && WallClockSecondsBetween(stored.start, stored.end) > 0;
    if (!known)
        return shown;
    switch (drag) {
    case PlannerDrag::Move:
        // Stored 23:00 to 01:00 (7200 s) and moved to 22:00, the appointment ends at 00:00 of the
        // next day.
        return {shown.start, AddWallClockSeconds(shown.start, WallClockSecondsBetween(stored.start, stored.end))};
    case PlannerDrag::StartEdge:
        // The start cannot pass the end the user did not touch.
        if (WallClockSecondsBetween(shown.start, stored.end) > 0)
            return {shown.start, stored.end};
        return shown;
    case PlannerDrag::EndEdge:
        if (WallClockSecondsBetween(stored.start, shown.end) > 0)
            return {stored.start, shown.end};
        return shown;
    }
    return shown;
}

SlotRange AppointmentSlots(const QTime& start, const QTime& end, int slotMinutes, int lastSlot)
{
    SlotRange range;
    // A start of 9:10 with 30-minute slots gives 550 / 30 = 18.
    range.begin = (start.hour() * 60 + start.minute()) / slotMinutes;
    // An end of 10:05 gives (605 + 29) / 30 = 21, so the item covers slots 18 to 20.
    const int endMinutes = end.hour() * 60 + end.minute();
    // The end covers the slot it lies in.
    range.end = (endMinutes + slotMinutes - 1) / slotMinutes;
    if (range.begin > lastSlot)
        range.begin = lastSlot;
    // An end of 0 means midnight, so the item runs to the last slot.
    if (range.end == 0)
        range.end = lastSlot + 1;
    else if (range.end <= range.begin)
        range.end = range.begin + 1;
    return range;
}

int RoundedMinutes(int minutes, int slotMinutes)
{
    // 44 minutes with 30-minute slots gives (44 + 15) / 30 = 1, so 30; 45 minutes gives 60.
    return slotMinutes * ((minutes + slotMinutes / 2) / slotMinutes);
}

int WorkingSlot(const QTime& time, int slotMinutes)
{
    // 8:50 rounds to 9:00, which is slot (480 + 60) / 30 = 18.
    return (time.hour() * 60 + RoundedMinutes(time.minute(), slotMinutes)) / slotMinutes;
}

int ScrollTopSlot(int target, int firstActive, int visibleRows, int lastSlot)
{
    // The working start already shows the target.
    if (firstActive < target && target < firstActive + visibleRows)
        target = firstActive;
    // With first active slot 16, 10 rows and target 20, the top stays at 16. A target too near the
    // end pulls the top up so the last slot sits on the bottom row: target 45, 10 rows and last
    // slot 47 give 38.
    if (target + visibleRows - 2 < lastSlot)
        return target;
    return std::max(0, lastSlot - visibleRows + 1);
}

QTime ParseWorkTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QTime();
    // The pattern takes any one or two digits, but QTime rejects hours past 23 or minutes past 59,
    // so "25:00" yields an invalid time.
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

WorkingFields WorkingFieldsOn(const QString& workTimeText, const QDate& day)
{
    // "9:00;18:00;" splits into three pieces, the last one empty. For Sunday both fields are read;
    // for Monday neither is.
    const QStringList fields = workTimeText.split(QLatin1Char(';'));
    // Monday (2) reads pieces 2 and 3.
    const int first = 2 * (WeekdaySundayFirst(day) - 1);
    WorkingFields result;
    // The last piece after the final ";" ends no field.
    if (first < fields.size() - 1)
        result.start = fields.at(first);
    if (first + 1 < fields.size() - 1)
        result.end = fields.at(first + 1);
    return result;
}

int MonthLeadDays(const QDate& anyDayOfMonth, int weekStartIndex)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const int f = WeekdaySundayFirst(first);
    // A month starting on a Wednesday with Monday weeks shows 2 lead days; one starting on a
    // Sunday shows 6.
    return weekStartIndex == f ? 6 : (f - weekStartIndex - 1 + 7) % 7;
}

QDate MonthOrigin(const QDate& anyDayOfMonth, int weekStartIndex)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    return first.addDays(-MonthLeadDays(anyDayOfMonth, weekStartIndex));
}

int MonthCellIndex(const QDate& day, int weekStartIndex)
{
    // With 2 lead days the 1st is cell 2 and the 8th is cell 9.
    return day.day() + MonthLeadDays(day, weekStartIndex) - 1;
}

QDate StepMonth(const QDate& date, int months)
{
    // QDate lowers the day to the month's last where it does not exist.
    return date.addMonths(months);
}

QString MonthTimeText(const QTime& time, bool twelveHour)
{
    const QString minutes = QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
    const int hour = time.hour();
    if (!twelveHour)
        return QStringLiteral("%1:%2").arg(hour).arg(minutes);
    const int shown = hour > 12 ? hour - 12 : hour;
    // One arg call fills both %2 and %3.
    return QStringLiteral("%1:%2%3").arg(shown).arg(minutes, hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QString FirstLine(const QString& note)
{
    // A carriage return on its own also ends the line; with no break at all, the whole note is the
    // line.
    const qsizetype end = note.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    return end < 0 ? note : note.left(end);
}

QString MonthCellText(int dayOfMonth, const QStringList& appointmentLines)
{
    QStringList lines{QStringLiteral("- %1 -").arg(dayOfMonth)};
    lines += appointmentLines;
    return lines.join(QLatin1Char('\n'));
}

} // namespace CalendarRules

/*
 * Table-driven Qt tests pin down the calendar helpers in CalendarRules: where a week starts, how
 * appointment times map to slot indexes, minutes of a day as a date-time, and each weekday's
 * working-hour fields. They also cover the scroll position, the month grid cells, month stepping
 * and the month-cell texts. Each *_data method declares named, typed columns and rows, and QTest
 * runs the matching test once per row, where QFETCH must use the same names and types. No state is
 * shared between tests. Every check calls the helpers directly with fixed dates whose weekdays the
 * rows depend on.
 */
#include "mainwindow/calendar/CalendarRules.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

namespace CR = CalendarRules;

// The calendar's date, slot and text rules at the edges a doctor meets.
class CalendarRulesTest : public QObject {
    Q_OBJECT
private slots:
    void weeks_data();
    void weeks();
    void appointmentSlots_data();
    void appointmentSlots();
    void endOfDayIsMidnightOfTheNextDay();
    void workingHours_data();
    void workingHours();
    void scrollTop_data();
    void scrollTop();
    void monthGrid_data();
    void monthGrid();
    void monthSteps_data();
    void monthSteps();
    void monthTexts_data();
    void monthTexts();
};

void CalendarRulesTest::weeks_data()
{
    QTest::addColumn<QDate>("date");
    // weekStart is a weekday number: the rows use 0 for Sunday-first and 1 for Monday-first weeks.
    QTest::addColumn<int>("weekStart");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("position");
    // Sunday the 11th is day 6 of a Monday-first week (Monday is 0), so the week starts six days
    // earlier, on Monday the 5th.
    QTest::newRow("Sunday, Monday-first week") << QDate(2024, 2, 11) << 1 << QDate(2024, 2, 5) << 6;
    QTest::newRow("Sunday, Sunday-first week") << QDate(2024, 2, 11) << 0 << QDate(2024, 2, 11) << 0;
    QTest::newRow("Monday, Monday-first") << QDate(2024, 2, 5) << 1 << QDate(2024, 2, 5) << 0;
    // In a Sunday-first week Monday is position 1, so the week starts on the Sunday before.
    QTest::newRow("Monday, Sunday-first") << QDate(2024, 2, 5) << 0 << QDate(2024, 2, 4) << 1;
    QTest::newRow("Saturday, Sunday-first") << QDate(2024, 2, 10) << 0 << QDate(2024, 2, 4) << 6;
    // A Wednesday New Year's Day is position 2, and its week starts in the previous year, so the
    // helper must step across the year boundary.
    QTest::newRow("across a year") << QDate(2025, 1, 1) << 1 << QDate(2024, 12, 30) << 2;
}

void CalendarRulesTest::weeks()
{
    QFETCH(QDate, date);
    QFETCH(int, weekStart);
    QFETCH(QDate, first);
    QFETCH(int, position);
    QCOMPARE(CR::WeekStart(date, weekStart), first);
    QCOMPARE(CR::WeekPosition(date, weekStart), position);
    // Ties the two helpers together: the week start plus the position always gives back the date,
    // in every row.
    QCOMPARE(first.addDays(position), date);
}

void CalendarRulesTest::appointmentSlots_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    // unit is the slot length in minutes; lastSlot is the highest slot index a start may take.
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("lastSlot");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("endSlot");
    // 9:00 is 540 minutes, and 540/30 = slot 18; 9:30 is 570/30 = 19, so one slot is covered and
    // end is exclusive.
    QTest::newRow("half an hour") << QTime(9, 0) << QTime(9, 30) << 30 << 47 << 18 << 19;
    // An end of 0:00 is read as 24:00: 1440/30 = 48, one past lastSlot 47, while 22:00 gives
    // 1320/30 = 44.
    QTest::newRow("end at midnight to the end of the day") << QTime(22, 0) << QTime(0, 0) << 30 << 47 << 44 << 48;
    // An end at or before the start still yields one slot: 10:00 is 600/30 = 20 and the end is 21.
    QTest::newRow("end before the start") << QTime(10, 0) << QTime(9, 0) << 30 << 47 << 20 << 21;
    QTest::newRow("no length") << QTime(10, 0) << QTime(10, 0) << 30 << 47 << 20 << 21;
    // 23:00 would be slot 46, but begin is clamped to lastSlot 40, while the end stays at 23:30 =
    // 1410/30 = 47.
    QTest::newRow("start after the last slot") << QTime(23, 0) << QTime(23, 30) << 30 << 40 << 40 << 47;
    // Seconds are dropped. 8:15:40 is 495 minutes, and 495/15 = 33. 8:50:10 is 530 minutes, inside
    // slot 35 (525 to 540), so the end rounds up to 36.
    QTest::newRow("seconds dropped, end inside a slot") << QTime(8, 15, 40) << QTime(8, 50, 10) << 15 << 95 << 33 << 36;
}

void CalendarRulesTest::appointmentSlots()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(int, unit);
    QFETCH(int, lastSlot);
    QFETCH(int, begin);
    QFETCH(int, endSlot);
    const CR::SlotRange range = CR::AppointmentSlots(start, end, unit, lastSlot);
    QCOMPARE(range.begin, begin);
    QCOMPARE(range.end, endSlot);
}

void CalendarRulesTest::endOfDayIsMidnightOfTheNextDay()
{
    // 24*60 minutes is the end of the day: on a leap day it rolls to the 1st of March, and on the
    // last day of a year into the next year.
    QCOMPARE(CR::DayTime(QDate(2024, 2, 29), 24 * 60), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    QCOMPARE(CR::DayTime(QDate(2024, 12, 31), 24 * 60), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // 9*60+5 = 545 minutes stays on the same day as 9:05.
    QCOMPARE(CR::DayTime(QDate(2024, 2, 29), 9 * 60 + 5), QDateTime(QDate(2024, 2, 29), QTime(9, 5)));
}

void CalendarRulesTest::workingHours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QTime>("startTime"); // invalid: no time
    // There are fourteen semicolon-terminated fields, two per weekday from Sunday to Saturday,
    // start then end; Saturday's start is 7:05.
    const QString week = "10:00;14:00;8:30;16:45;9:00;18:00;9:00;18:00;9:00;18:00;9:00;18:00;7:05;12:00;";
    QTest::newRow("Sunday is the first pair") << week << QDate(2024, 2, 11) << "10:00"
                                              << "14:00" << QTime(10, 0);
    // Monday takes fields 2 and 3.
    QTest::newRow("Monday") << week << QDate(2024, 2, 5) << "8:30"
                            << "16:45" << QTime(8, 30);
    // Saturday takes the last pair, fields 12 and 13.
    QTest::newRow("Saturday is the last") << week << QDate(2024, 2, 10) << "7:05"
                                          << "12:00" << QTime(7, 5);
    // With only Sunday's pair present, Monday's fields do not exist: both come back empty, and an
    // empty start parses to an invalid QTime.
    QTest::newRow("text too short") << "9:00;18:00;" << QDate(2024, 2, 5) << ""
                                    << "" << QTime();
    // Fields come back as raw text even when they are not times; only ParseWorkTime turns "x" into
    // an invalid time.
    QTest::newRow("not a time") << "x;18:00;x;y;" << QDate(2024, 2, 5) << "x"
                                << "y" << QTime();
}

void CalendarRulesTest::workingHours()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QTime, startTime);
    const CR::WorkingFields fields = CR::WorkingFieldsOn(text, day);
    QCOMPARE(fields.start, start);
    QCOMPARE(fields.end, end);
    // Only the start is parsed, so the end column checks raw text alone.
    QCOMPARE(CR::ParseWorkTime(fields.start), startTime);
}

void CalendarRulesTest::scrollTop_data()
{
    // target is the slot to bring into view, firstActive the first working slot, visible the
    // number of rows on screen, and top the expected first row shown.
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("firstActive");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("top");
    // Target 20 already shows in the screen starting at working start 17 (slots 17 to 26), so the
    // top stays at 17.
    QTest::newRow("the working start shows the target") << 20 << 17 << 10 << 17;
    // Slot 30 lies past 17+10, so the top moves to the target itself.
    QTest::newRow("target below the first screen") << 30 << 17 << 10 << 30;
    QTest::newRow("target at the working start") << 17 << 17 << 10 << 17;
    // A top of 46 would show slots 46 to 55, past the last slot 47, so the top is limited to 47 -
    // 10 + 1 = 38.
    QTest::newRow("near the end of the day") << 46 << 17 << 10 << 38;
}

void CalendarRulesTest::scrollTop()
{
    QFETCH(int, target);
    QFETCH(int, firstActive);
    QFETCH(int, visible);
    QFETCH(int, top);
    // 47 is passed as the last slot index, the same as 30-minute slots give in the slot rows.
    QCOMPARE(CR::ScrollTopSlot(target, firstActive, visible, 47), top);
}

void CalendarRulesTest::monthGrid_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("weekStart");
    QTest::addColumn<QDate>("origin");
    QTest::addColumn<int>("lastDayIndex");
    // When the 1st falls on the week's first day there are no leading cells: the origin is the
    // 1st, and February's 28th sits at cell 27.
    QTest::newRow("1st on the week's first day (Monday)") << QDate(2021, 2, 10) << 1 << QDate(2021, 2, 1) << 27;
    // When the 1st falls on a Sunday in Monday-first weeks there are six leading cells from the
    // previous month, so the 30th lands at 6 + 29 = 35.
    QTest::newRow("1st on Sunday, Monday-first") << QDate(2024, 9, 20) << 1 << QDate(2024, 8, 26) << 35;
    // The same month in Sunday-first weeks has no leading cells, so the 30th sits at 29.
    QTest::newRow("1st on Sunday, Sunday-first") << QDate(2024, 9, 20) << 0 << QDate(2024, 9, 1) << 29;
    // When the 1st falls on a Saturday in Sunday-first weeks there are six leading cells, so the
    // 30th is again at cell 35.
    QTest::newRow("1st on Saturday, Sunday-first") << QDate(2024, 6, 3) << 0 << QDate(2024, 5, 26) << 35;
}

void CalendarRulesTest::monthGrid()
{
    QFETCH(QDate, month);
    QFETCH(int, weekStart);
    QFETCH(QDate, origin);
    QFETCH(int, lastDayIndex);
    QCOMPARE(CR::MonthOrigin(month, weekStart), origin);
    // The month's last day is built from daysInMonth, so any day of the month picks the same grid.
    const QDate last(month.year(), month.month(), month.daysInMonth());
    QCOMPARE(CR::MonthCellIndex(last, weekStart), lastDayIndex);
    QCOMPARE(origin.addDays(lastDayIndex), last);
    // The cell of the 1st equals the number of leading cells taken from the previous month.
    QCOMPARE(CR::MonthCellIndex(QDate(month.year(), month.month(), 1), weekStart),
        origin.daysTo(QDate(month.year(), month.month(), 1)));
}

void CalendarRulesTest::monthSteps_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("to");
    // The day is clamped to the target month's length: 31 becomes 28 in a common-year February.
    QTest::newRow("31 January forward, common year") << QDate(2023, 1, 31) << 1 << QDate(2023, 2, 28);
    QTest::newRow("31 January forward, leap year") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
    // Crossing into January keeps day 31 because January has 31 days.
    QTest::newRow("31 December forward") << QDate(2023, 12, 31) << 1 << QDate(2024, 1, 31);
    // Stepping back clamps too: 31 becomes 29 in a leap-year February.
    QTest::newRow("31 March back") << QDate(2024, 3, 31) << -1 << QDate(2024, 2, 29);
    QTest::newRow("January back") << QDate(2024, 1, 15) << -1 << QDate(2023, 12, 15);
}

void CalendarRulesTest::monthSteps()
{
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(QDate, to);
    QCOMPARE(CR::StepMonth(from, months), to);
}

void CalendarRulesTest::monthTexts_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("twelve");
    QTest::addColumn<QString>("text");
    QTest::newRow("12:05 with 12 hours") << QTime(12, 5) << true << "12:05pm";
    // The hour after midnight prints as 0 with am, not as 12.
    QTest::newRow("0:30 with 12 hours") << QTime(0, 30) << true << "0:30am";
    // Hours past noon drop by twelve, so 13 becomes 1 with pm.
    QTest::newRow("13:00 with 12 hours") << QTime(13, 0) << true << "1:00pm";
    QTest::newRow("11:59 with 12 hours") << QTime(11, 59) << true << "11:59am";
    // The 24-hour text has no leading zero on the hour.
    QTest::newRow("9:05 with 24 hours") << QTime(9, 5) << false << "9:05";
    QTest::newRow("13:00 with 24 hours") << QTime(13, 0) << false << "13:00";
}

void CalendarRulesTest::monthTexts()
{
    QFETCH(QTime, time);
    QFETCH(bool, twelve);
    QFETCH(QString, text);
    QCOMPARE(CR::MonthTimeText(time, twelve), text);
    // These checks do not use the row, so they repeat for each of the six rows. FirstLine cuts at
    // the CR LF pair, and a text without a line break comes back whole.
    QCOMPARE(CR::FirstLine("Zobārsts\r\notrā rinda"), QString("Zobārsts"));
    QCOMPARE(CR::FirstLine("Zobārsts"), QString("Zobārsts"));
    // The day number goes between dashes on its own line, and each entry follows on its own line
    // in the given order.
    QCOMPARE(CR::MonthCellText(5, {"9:00 A", "10:00 B"}), QString("- 5 -\n9:00 A\n10:00 B"));
}

ORDIVALE_TEST(CalendarRulesTest)
#include "tst_calendarrules.moc"

/*
 * Places an appointment's planner item on the slots its times cover and stores the appointment in
 * the item. With no end time, the start time serves as the end.
 */
#include "mainwindow/calendar/CalendarItem.h"

#include "mainwindow/calendar/CalendarRules.h"
#include "platform/widgets/TPlanner.h"

void PlaceAppointmentItem(const TPlanner* planner, TPlannerItem* item, const TCalendarItem& data)
{
    const QTime end = data.End.isNull() ? data.Start.time() : data.End.time();
    const CalendarRules::SlotRange span
        = CalendarRules::AppointmentSlots(data.Start.time(), end, planner->SlotMinutes(), planner->LastDisplayedSlot());
    item->ItemBegin = span.begin;
    item->ItemEnd = span.end;
    SetCalendarItem(item, data);
}

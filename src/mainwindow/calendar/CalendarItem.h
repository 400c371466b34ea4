#pragma once

#include "mainwindow/calendar/CalendarOwner.h"
#include "mainwindow/calendar/CalendarStore.h"
#include "platform/widgets/TPlannerItem.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

class TPlanner;

// What a planner item of the calendar keeps: the calendar it belongs to and
// the appointment as stored: its times, which a planner of one day cannot
// show whole (an appointment past midnight ends on the next day), and its
// note, which the item's text leaves while it is edited.
struct TCalendarItem {
    TCalendarOwner Owner;
    QDateTime Start;
    QDateTime End;
    QString Note;
};
Q_DECLARE_METATYPE(TCalendarItem)

inline TCalendarItem CalendarItemOf(const TPlannerItem* item)
{
    return item->Data.value<TCalendarItem>();
}

inline TCalendarOwner CalendarOwnerOf(const TPlannerItem* item)
{
    return CalendarItemOf(item).Owner;
}

// The appointment as this workstation read or last wrote it.
inline TAppointment StoredAppointmentOf(const TPlannerItem* item)
{
    const TCalendarItem data = CalendarItemOf(item);
    return {item->Tag, data.Start, data.End, data.Note};
}

inline void SetCalendarItem(TPlannerItem* item, const TCalendarItem& data)
{
    item->Data = QVariant::fromValue(data);
}

// Keeps the appointment with the item and places the item on the slots of
// its times: the slots shown end within the day, the times kept are the
// stored ones.
void PlaceAppointmentItem(const TPlanner* planner, TPlannerItem* item, const TCalendarItem& data);

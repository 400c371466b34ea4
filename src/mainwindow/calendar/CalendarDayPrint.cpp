/*
 * Prints or previews the calendar's day sheet. It shows the entries of the day planner, the
 * planner's header caption as the date, and a doctor line.
 */
#include "mainwindow/calendar/CalendarDayPrint.h"

#include "core/print/repfunkc.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/calendar/repCalendarDay.h"
#include "platform/report/QrLabel.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/TPlanner.h"

#include <QTabWidget>

namespace CalendarDayPrintTexts {
const char* const DoctorPrefix = "Dr. ";
} // namespace CalendarDayPrintTexts

void PrintCalendarDay(TCalendarPage& calendar, bool print, QWidget* owner)
{
    namespace T = CalendarDayPrintTexts;
    // Nothing happens off the day view, or on a day the planner shows no items for.
    if (calendar.pcCalendar->currentWidget() != calendar.tsDay || calendar.PlannerDay->ItemCount() == 0)
        return;
    TqrCalendarDay sheet;
    sheet.owner = owner;
    ApplyPrintFontSize(&sheet);
    sheet.SetEntries(DaySheetEntries(*calendar.PlannerDay));
    sheet.qrlDate->setCaption(calendar.PlannerDay->HeaderCaption(1));
    const int tab = calendar.ActiveTab();
    const PrintSettings settings = CurrentPrintSettings();
    const QString doctor = settings.doctorFirst + u' ' + settings.doctorLast;
    // Past the first tab the line names that tab's caption; on the first tab it names the doctor
    // from the print settings.
    sheet.qrlDoctor->setCaption(lv(T::DoctorPrefix) + (tab > 0 ? calendar.TabCaption(tab) : doctor));
    PrintOrPreview(print, &sheet);
}

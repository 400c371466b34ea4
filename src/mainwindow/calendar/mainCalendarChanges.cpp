// New, moved, sized, edited and deleted appointments, each written to the
// database of the calendar it belongs to.
#include "mainwindow/calendar/mainCalendar.h"

#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "mainwindow/calendar/CalendarItem.h"
#include "mainwindow/calendar/CalendarPageHost.h"
#include "mainwindow/calendar/CalendarRules.h"
#include "mainwindow/calendar/mainCalendarTexts.h"
#include "platform/db/EODBC.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TPlanner.h"

#include <QCheckBox>

namespace {

// What the user is told of a row no longer as this workstation read it.
QString NotWrittenText(CalendarStore::TAppointmentChange found)
{
    // Gone means the row was deleted elsewhere; any other result passed in is reported as changed.
    return found == CalendarStore::TAppointmentChange::Gone ? CalendarTexts::AppointmentGone
                                                            : CalendarTexts::AppointmentChanged;
}

} // namespace

// The own calendar's change runs through RunGuarded on the user's connection. A colleague's change
// runs on the second connection, and only after a TColleagueSession for that owner has opened. In
// both cases a failure reloads the shown view, so the screen shows the stored rows again in place
// of the user's edit.
bool TCalendarPage::ExecCalendarSql(TPlannerItem* item,
    const std::function<CalendarStore::TAppointmentChange(THdbc&)>& change)
{
    using CalendarStore::TAppointmentChange;
    const TCalendarOwner owner = CalendarOwnerOf(item);
    // Stays Written unless the change reports otherwise. This matters only for a change that
    // actually ran.
    TAppointmentChange found = TAppointmentChange::Written;
    if (owner.IsOwn()) {
        if (!RunGuarded([&] { found = change(m_own); })) {
            // The screen shows what is stored.
            ReloadShownView();
            return false;
        }
    } else {
        // Set only when the session opened and the change returned without an EODBC. A refused
        // login and a database error both end in the same transfer error. The inner block ends the
        // session object before the message box and the reload.
        bool written = false;
        {
            // Written only after the colleague's login passed on this connection.
            TColleagueSession session(&m_colleague, owner);
            if (session.Open() == TColleagueAccess::Open) {
                try {
                    found = change(m_colleague);
                    written = true;
                } catch (const EODBC&) {
                }
            }
        }
        if (!written) {
            AppMessageBox::error(CalendarTexts::TransferError, this);
            ReloadShownView();
            return false;
        }
    }
    // Reached only after the change ran. Gone or Changed means the row was not written, so the
    // user is warned and the view is reloaded.
    if (found != TAppointmentChange::Written) {
        AppMessageBox::warning(NotWrittenText(found), this);
        ReloadShownView();
        return false;
    }
    return true;
}

// Turns the selected day-view slots into a new appointment of the active tab's calendar. The slot
// range is inclusive, so slots 4 to 5 give ItemBegin 4 and ItemEnd 6.
void TCalendarPage::PlannerDayPlannerRightClick(int, int fromSlot, int toSlot)
{
    const int tab = ActiveTab();
    // The all-calendars tab has no single calendar to write into.
    if (CalendarTabRow(tab) == -1)
        return;
    const TCalendarOwner owner = TabOwner(tab);
    // The current patient's name is used only when the option asks for it. A blank or all-space
    // name falls back to the no-patient text.
    QString text = UserSettings().CalendarAddName() ? m_host.CurrentPatientName() : QString();
    if (text.trimmed().isEmpty())
        text = CalendarTexts::NoPatientText;

    TPlannerItem* item = PlannerDay->AddItem();
    item->ItemBegin = fromSlot;
    item->ItemEnd = toSlot + 1;
    // Column 0, the same as every day item loaded by AddDayItem.
    item->ItemPos = 0;
    item->Text = text;
    item->TrackColor = owner.Color;
    ApplyCaption(item);

    const QDate day = PickerDate();
    const QDateTime start = CalendarRules::DayTime(day, PlannerDay->ItemStartMinutes(item));
    const QDateTime end = CalendarRules::DayTime(day, PlannerDay->ItemEndMinutes(item));
    // The owner and times are stored on the item before the write, because ExecCalendarSql finds
    // the target database through CalendarOwnerOf(item).
    SetCalendarItem(item, {owner, start, end, text});
    int id = 0;
    // The note goes in with the row, so a cancelled edit leaves the text shown.
    const bool written = ExecCalendarSql(item, [&](THdbc& hdbc) {
        // A new row cannot have been changed elsewhere, so the insert always reports Written.
        id = CalendarStore::InsertAppointment(hdbc, start, end, text);
        return CalendarStore::TAppointmentChange::Written;
    });
    // After a failure the reload may have removed the item, so the pointer is used only while the
    // planner still holds it.
    if (!written || !PlannerDay->Contains(item))
        return;
    // Tag carries the row id that later deletes and edits use.
    item->Tag = id;
    SelectDayItem(id, &owner);
    // Opens the text edit right away. Its end is written by PlannerDayItemEndEdit.
    PlannerDay->EditItem(item);
}

// In the week planner, ItemPos counts days from the week's first day, so ItemPos 2 is the third
// day shown. The day planner shows only the picker's day.
QDate TCalendarPage::ItemDay(TPlanner* planner, const TPlannerItem* item) const
{
    if (planner == PlannerWeek)
        return WeekStart(CalendarDate).addDays(item->ItemPos);
    return PickerDate();
}

void TCalendarPage::PlannerItemMoved(TPlanner* planner, TPlannerItem* item, CalendarRules::PlannerDrag drag)
{
    const QDate day = ItemDay(planner, item);
    // A move in the week view makes the drop day the views' date.
    if (planner == PlannerWeek)
        CalendarDate = day;
    TCalendarItem data = CalendarItemOf(item);
    const CalendarRules::AppointmentTimes shown{CalendarRules::DayTime(day, planner->ItemStartMinutes(item)),
        CalendarRules::DayTime(day, planner->ItemEndMinutes(item))};
    // The new times are derived from the stored times, the planner's new placement and the kind of
    // drag together.
    const CalendarRules::AppointmentTimes times = CalendarRules::DraggedTimes({data.Start, data.End}, shown, drag);
    // The row as it was read, so the update can tell whether another workstation changed it
    // meanwhile.
    const TAppointment read = StoredAppointmentOf(item);
    const bool written = ExecCalendarSql(item,
        [&](THdbc& hdbc) { return CalendarStore::UpdateAppointmentTimes(hdbc, read, times.start, times.end); });
    if (!written)
        return;
    // The item's data follows the database only after a successful write.
    data.Start = times.start;
    data.End = times.end;
    // The planner shows what was stored: a move may bring an end past
    // midnight back into the day, or take it out.
    if (planner->Contains(item)) {
        PlaceAppointmentItem(planner, item, data);
        planner->ItemChanged(item);
    }
}

void TCalendarPage::PlannerDayItemDelete(TPlanner* planner, TPlannerItem* item)
{
    // The id is taken before the call. The item is removed only when the delete went through;
    // otherwise the reload has already redrawn the view.
    const int id = item->Tag;
    if (ExecCalendarSql(item, [id](THdbc& hdbc) { return CalendarStore::DeleteAppointment(hdbc, id); }))
        planner->RemoveItem(item);
}

void TCalendarPage::PlannerDayItemStartEdit(TPlannerItem*)
{
    // Read by the rest of the window through the flag and the signal. StoreEdit ends the edit from
    // outside.
    PlannerEditing = true;
    emit plannerEditingChanged(true);
}

void TCalendarPage::PlannerDayItemEndEdit(TPlannerItem* item)
{
    PlannerEditing = false;
    emit plannerEditingChanged(false);
    const QString text = item->Text.trimmed();
    // A note that is empty after trimming deletes the appointment, so clearing the text or typing
    // only spaces removes it.
    if (text.isEmpty()) {
        PlannerDayItemDelete(PlannerDay, item);
        return;
    }
    // The trimmed text is what is both shown and written.
    item->Text = text;
    const TAppointment read = StoredAppointmentOf(item);
    if (!ExecCalendarSql(item, [&](THdbc& hdbc) { return CalendarStore::UpdateAppointmentNote(hdbc, read, text); }))
        return;
    // The item may have gone with a reload the change brought about.
    if (PlannerDay->Contains(item)) {
        TCalendarItem data = CalendarItemOf(item);
        data.Note = text;
        SetCalendarItem(item, data);
    }
}

void TCalendarPage::ApplyCaption(TPlannerItem* item) const
{
    // Used for new items and for every loaded day item, so the show-time box governs the whole day
    // view.
    item->Caption = cbShowTime->isChecked() ? TPlannerItem::CaptionType::Time : TPlannerItem::CaptionType::None;
}

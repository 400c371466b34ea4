// New, moved, sized, edited and deleted appointments, each written to the
// database of the calendar it belongs to.
#include "mainwindow/mainCalendar.h"

#include "core/data/datamod.h"
#include "core/options/options.h"
#include "mainwindow/ApplicationErrors.h"
#include "mainwindow/CalendarRules.h"
#include "mainwindow/mainCalendarTexts.h"
#include "platform/db/EODBC.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TPlanner.h"

#include <QCheckBox>

// Runs one appointment change on the database of the calendar the item belongs to, and returns
// whether it was written. Without a data module nothing is tried.
bool TCalendarPage::ExecCalendarSql(TPlannerItem* item, const std::function<void(THstmt&)>& change)
{
    if (!DM1)
        return false;
    const TCalendarOwner owner = item->Data.value<TCalendarOwner>();
    if (owner.IsOwn()) {
        // The user's own calendar goes through Hstmt1 inside RunGuarded, which reports the
        // failure. On failure the view is reloaded so the planner drops the unsaved change.
        if (RunGuarded([&] { change(*DM1->Hstmt1); }))
            return true;
        // The screen shows what is stored.
        ReloadShownView();
        return false;
    }
    bool written = false;
    {
        // Written only after the colleague's login passed on this connection.
        TColleagueSession session(DM1->Hdbc2, owner);
        if (session.Open() == TColleagueAccess::Open) {
            try {
                change(*DM1->Hstmt2);
                written = true;
            } catch (const EODBC&) {
            }
        }
    }
    if (!written) {
        AppMessageBox::error(CalendarTexts::TransferError, this);
        ReloadShownView();
    }
    return written;
}

void TCalendarPage::PlannerDayPlannerRightClick(int, int fromSlot, int toSlot)
{
    // Without a row for the active tab there is no calendar to write to.
    const int tab = ActiveTab();
    if (CalendarTabRow(tab) == -1)
        return;
    const TCalendarOwner owner = TabOwner(tab);
    QString text = fmOptions && fmOptions->CalendarAddName() ? CurrentPatientName() : QString();
    if (text.trimmed().isEmpty())
        text = CalendarTexts::NoPatientText;

    TPlannerItem* item = PlannerDay->AddItem();
    item->ItemBegin = fromSlot;
    // The end is exclusive. Selecting slots 3 to 5 gives ItemBegin 3 and ItemEnd 6.
    item->ItemEnd = toSlot + 1;
    item->ItemPos = 0;
    item->Text = text;
    item->TrackColor = owner.Color;
    item->Data = QVariant::fromValue(owner);
    ApplyCaption(item);

    const QDate day = PickerDate();
    const QDateTime start = CalendarRules::DayTime(day, PlannerDay->ItemStartMinutes(item));
    const QDateTime end = CalendarRules::DayTime(day, PlannerDay->ItemEndMinutes(item));
    int id = 0;
    // The note goes in with the row, so a cancelled edit leaves the text shown.
    const bool written = ExecCalendarSql(item, [&](THstmt& stmt) {
        id = CalendarStore::InsertAppointment(stmt, start, end);
        CalendarStore::UpdateAppointmentNote(stmt, id, text);
    });
    // A failed write leaves the item untagged. The id is stored and inline editing opened only
    // when the row was written and the planner still holds the item.
    if (!written || !PlannerDay->Contains(item))
        return;
    item->Tag = id;
    SelectDayItem(id, &owner);
    PlannerDay->EditItem(item);
}

QDate TCalendarPage::ItemDay(TPlanner* planner, const TPlannerItem* item) const
{
    // In the week view ItemPos is the day's offset from the week start. For example, ItemPos 2 is
    // the third day of that week.
    if (planner == PlannerWeek)
        return WeekStart(CalendarDate).addDays(item->ItemPos);
    return PickerDate();
}

void TCalendarPage::PlannerItemMoved(TPlanner* planner, TPlannerItem* item)
{
    const QDate day = ItemDay(planner, item);
    // A move within the week view also makes the target day the current calendar date.
    if (planner == PlannerWeek)
        CalendarDate = day;
    const QDateTime start = CalendarRules::DayTime(day, planner->ItemStartMinutes(item));
    const QDateTime end = CalendarRules::DayTime(day, planner->ItemEndMinutes(item));
    const int id = item->Tag;
    ExecCalendarSql(item, [&](THstmt& stmt) { CalendarStore::UpdateAppointmentTimes(stmt, id, start, end); });
}

void TCalendarPage::PlannerDayItemDelete(TPlannerItem* item)
{
    const int id = item->Tag;
    // The item leaves the planner only once the delete has been stored. A failed delete keeps it,
    // and the view is reloaded.
    if (ExecCalendarSql(item, [id](THstmt& stmt) { CalendarStore::DeleteAppointment(stmt, id); }))
        PlannerDay->RemoveItem(item);
}

void TCalendarPage::PlannerDayItemStartEdit(TPlannerItem*)
{
    PlannerEditing = true;
    PlannerEditingChanged(true);
}

void TCalendarPage::PlannerDayItemEndEdit(TPlannerItem* item)
{
    // Clearing the edit flag first lets the post command (PlannerEditingChanged) follow the end of
    // editing.
    PlannerEditing = false;
    PlannerEditingChanged(false);
    const QString text = item->Text.trimmed();
    // A note emptied to blanks deletes the appointment rather than storing an empty text.
    if (text.isEmpty()) {
        PlannerDayItemDelete(item);
        return;
    }
    item->Text = text;
    const int id = item->Tag;
    ExecCalendarSql(item, [&](THstmt& stmt) { CalendarStore::UpdateAppointmentNote(stmt, id, text); });
}

void TCalendarPage::ApplyCaption(TPlannerItem* item) const
{
    // Whether the caption shows the time follows the show-time check box. It is applied to new
    // items as they are created.
    item->Caption = cbShowTime->isChecked() ? TPlannerItem::CaptionType::Time : TPlannerItem::CaptionType::None;
}

// Filling the day and week views from the own and the colleagues'
// databases, and the working hours of the day view.
#include "mainwindow/calendar/mainCalendar.h"

#include "platform/text/LatvianLocale.h"

#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "mainwindow/calendar/CalendarItem.h"
#include "mainwindow/calendar/CalendarRules.h"
#include "mainwindow/calendar/mainCalendarTexts.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TPlanner.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

namespace {

// An appointment as an item of a planner, in its owner's colour.
TPlannerItem* AddAppointmentItem(TPlanner* planner, const TAppointment& row, const TCalendarOwner& owner)
{
    // Places the item by the appointment's owner, times and note. Tag keeps the row id for
    // deletes. TrackColor tells the calendars apart where one view shows several.
    TPlannerItem* item = planner->AddItem();
    PlaceAppointmentItem(planner, item, {owner, row.Start, row.End, row.Note});
    item->Text = row.Note;
    item->Tag = row.Id;
    item->TrackColor = owner.Color;
    return item;
}

} // namespace

// A fill can wait on a message box, and during that wait a tab or date change may ask for another
// fill. Such requests are only noted, however many there are, and served by one ReloadShownView
// once the running fill ends.
void TCalendarPage::RunFill(const std::function<void()>& fill)
{
    if (m_filling) {
        m_fillWanted = true;
        return;
    }
    m_filling = true;
    try {
        fill();
    } catch (...) {
        // On an exception both flags are cleared, so later fills are not blocked forever. Any
        // pending fill is dropped, and the exception goes on to the caller.
        m_filling = false;
        m_fillWanted = false;
        throw;
    }
    m_filling = false;
    if (m_fillWanted) {
        m_fillWanted = false;
        ReloadShownView();
    }
}

// ---------------------------------------------------------------- day

void TCalendarPage::ShowDay(int tab)
{
    RunFill([this, tab] {
        PlannerDay->ClearItems();
        const int row = CalendarTabRow(tab);
        const TCalendarOwner own = TabOwner(0);
        // A colleague tab uses that colleague's slot size and working hours, and loads only that
        // calendar.
        if (row > 0) {
            SetSlotMinutes(TabOwner(tab).SlotMinutes);
            LoadColleagues(ColleaguesOfTab(tab), true, true);
            return;
        }
        SetSlotMinutes(own.SlotMinutes);
        const QDate day = PickerDate();
        const bool loaded = RunGuarded([&] {
            if (row == 0) {
                LoadWorkingHours(m_own);
            } else {
                // All calendars: the whole day is working time.
                PlannerDay->SetActiveRange(0, CalendarRules::MinutesPerDay);
                if (JumpTime.isValid())
                    SetActiveHours(QTime(0, 0), QTime(0, 0));
            }
            for (const TAppointment& appointment : CalendarStore::LoadAppointments(m_own, day, day, false))
                AddDayItem(appointment, own);
        });
        // Colleagues are added only when the own load succeeded, and without their hours, so the
        // whole-day range stays.
        if (loaded && row == -1)
            LoadColleagues(ColleaguesOfTab(tab), true, false);
    });
}

void TCalendarPage::AddDayItem(const TAppointment& row, const TCalendarOwner& owner)
{
    TPlannerItem* item = AddAppointmentItem(PlannerDay, row, owner);
    // The day planner places every item in column 0.
    item->ItemPos = 0;
    ApplyCaption(item);
}

// ---------------------------------------------------------------- week

void TCalendarPage::ShowWeek(int tab)
{
    const QDate start = WeekStart(CalendarDate);
    const QLocale& locale = LatvianLocale();
    // The label and captions are set outside RunFill, so they change even when the fill itself is
    // deferred. Column 0 is the time column, and column i+1 shows the start day plus i days.
    DateLabelWeek->setText(locale.toString(start, CalendarTexts::WeekLabelFormat) + QStringLiteral(" - ")
        + locale.toString(start.addDays(6), CalendarTexts::WeekLabelFormat));
    PlannerWeek->SetHeaderCaption(0, CalendarTexts::TimeColumn);
    for (int i = 0; i < 7; ++i) {
        const QDate day = start.addDays(i);
        PlannerWeek->SetHeaderCaption(i + 1,
            locale.dayName(day.dayOfWeek(), QLocale::ShortFormat) + day.toString(QStringLiteral(" d")));
    }
    RunFill([this, tab, start] {
        PlannerWeek->ClearItems();
        // The week shows no working hours.
        PlannerWeek->SetActiveRange(0, CalendarRules::MinutesPerDay);
        const int row = CalendarTabRow(tab);
        const TCalendarOwner own = TabOwner(0);
        SetSlotMinutes(row > 0 ? TabOwner(tab).SlotMinutes : own.SlotMinutes);
        // A top slot of 0 is taken as not yet scrolled, so the week opens at the day view's scroll
        // position.
        if (PlannerWeek->TopSlot() == 0)
            PlannerWeek->SetTopSlot(PlannerDay->TopSlot());
        bool loaded = true;
        // The own tab and the all-calendars tab both show the own rows.
        if (row <= 0) {
            loaded = RunGuarded([&] {
                for (const TAppointment& appointment :
                    CalendarStore::LoadAppointments(m_own, start, start.addDays(6), false))
                    AddWeekItem(appointment, own, start);
            });
        }
        // A colleague tab and the all-calendars tab load colleagues. The all-calendars tab does so
        // only after the own rows loaded.
        if (loaded && row != 0)
            LoadColleagues(ColleaguesOfTab(tab), false, false);
    });
}

void TCalendarPage::AddWeekItem(const TAppointment& row, const TCalendarOwner& owner, const QDate& weekStart)
{
    TPlannerItem* item = AddAppointmentItem(PlannerWeek, row, owner);
    // The column comes from the appointment's date and the weekday of the week's first day,
    // counted Sunday first and then reduced by one. Week items are marked ReadOnly for the
    // planner.
    item->ItemPos = CalendarRules::WeekPosition(row.Start.date(), CalendarRules::WeekdaySundayFirst(weekStart) - 1);
    item->ReadOnly = true;
}

// ---------------------------------------------------------------- colleagues

bool TCalendarPage::LoadColleagues(const QList<TCalendarOwner>& owners, bool day, bool withHours)
{
    // The day view covers the picker's day; the week view covers seven days from the week's first
    // day.
    m_colleague.Disconnect();
    const QDate first = day ? PickerDate() : WeekStart(CalendarDate);
    const QDate last = day ? first : first.addDays(6);
    for (const TCalendarOwner& owner : owners) {
        TColleagueAccess access = TColleagueAccess::CannotConnect;
        {
            TColleagueSession session(&m_colleague, owner);
            access = session.Open();
            // Any EODBC during the load counts as CannotConnect. Items already added from that
            // calendar stay shown.
            if (access == TColleagueAccess::Open) {
                try {
                    const QList<TAppointment> rows = CalendarStore::LoadAppointments(m_colleague, first, last, false);
                    for (const TAppointment& row : rows) {
                        if (day)
                            AddDayItem(row, owner);
                        else
                            AddWeekItem(row, owner, first);
                    }
                    if (withHours)
                        LoadWorkingHours(m_colleague);
                } catch (const EODBC&) {
                    access = TColleagueAccess::CannotConnect;
                }
            }
        }
        // A No answer goes on with the next colleague. A Yes answer takes the calendar off,
        // rebuilds the tabs on the own tab and stops the loop.
        if (access != TColleagueAccess::Open && AskToUncheck(owner, access)) {
            UncheckColleague(owner);
            FillCalendarTabs(0);
            return false;
        }
    }
    return true;
}

bool TCalendarPage::AskToUncheck(const TCalendarOwner& owner, TColleagueAccess failure)
{
    // WrongPassword has its own text, and every other failure gets the connection text. The
    // owner's name and path are filled in, and the result is true on Yes.
    const QString& text
        = failure == TColleagueAccess::WrongPassword ? CalendarTexts::WrongPassword : CalendarTexts::CannotConnect;
    return AppMessageBox::askErrorYesNo(text.arg(owner.Name, owner.Path), this);
}

void TCalendarPage::UncheckColleague(const TCalendarOwner& owner)
{
    QList<CalendarUserRow> rows = UserSettings().CalendarUsers();
    // The row the tab was built from, or where it stands now.
    auto sameRow = [&](int r) { return rows.at(r).user == owner.User && rows.at(r).path == owner.Path; };
    // owner.Row counts from 1. That row is tried first; if the list has changed since the tabs
    // were built, the first row with the same user and path is used instead. When no row matches,
    // nothing is saved.
    int row = owner.Row - 1;
    if (row < 0 || row >= rows.size() || !sameRow(row)) {
        row = -1;
        for (int r = 0; r < rows.size() && row < 0; ++r) {
            if (sameRow(r))
                row = r;
        }
    }
    if (row >= 0) {
        rows[row].checked = false;
        TUserSettings settings = UserSettings();
        settings.SetCalendarUsers(rows);
        SetUserSettings(settings);
    }
}

// ---------------------------------------------------------------- working hours

void TCalendarPage::LoadWorkingHours(THdbc& hdbc)
{
    // The start and end fields for the picker's day. A field that does not parse is reported and
    // replaced by its default.
    const CalendarRules::WorkingFields fields
        = CalendarRules::WorkingFieldsOn(CalendarStore::WorkTimeText(hdbc), PickerDate());
    const auto read = [this](const QString& field, const QTime& fallback) {
        const QTime time = CalendarRules::ParseWorkTime(field);
        if (time.isValid())
            return time;
        AppMessageBox::error(CalendarTexts::NotATime.arg(field), this);
        return fallback;
    };
    const QTime start = read(fields.start, CalendarTexts::DefaultStart);
    const QTime end = read(fields.end, CalendarTexts::DefaultEnd);
    // An end earlier than the start is raised to the start, so a start of 09:00 and an end of
    // 08:00 give an empty working range at 09:00.
    SetActiveHours(qMax(start, end), start);
}

// The end comes first in the arguments. A midnight start means from slot 0, and a midnight end
// means through the last displayed slot. Two midnights leave the active slots as they are.
void TCalendarPage::SetActiveHours(const QTime& end, const QTime& start)
{
    const int unit = PlannerDay->SlotMinutes();
    const int lastSlot = PlannerDay->LastDisplayedSlot();
    const QTime midnight(0, 0);
    if (start != midnight || end != midnight) {
        const int first = start == midnight ? 0 : CalendarRules::WorkingSlot(start, unit);
        const int after = end == midnight ? lastSlot + 1 : CalendarRules::WorkingSlot(end, unit);
        PlannerDay->SetActiveSlots(first, after);
    }
    // A pending JumpTime wins over the working start. An invalid or midnight target does not
    // scroll.
    const QTime target = JumpTime.isValid() ? JumpTime : start;
    if (target.isValid() && target != midnight) {
        const int slot = CalendarRules::WorkingSlot(target, unit);
        PlannerDay->SetTopSlot(CalendarRules::ScrollTopSlot(slot, PlannerDay->ActiveStartSlot(),
            PlannerDay->VisibleSlotCount(), lastSlot));
    }
    // Cleared on every call, so a jump applies only once.
    JumpTime = QTime();
}

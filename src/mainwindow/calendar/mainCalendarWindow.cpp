// How the main window holds the calendar page: the page on its tab sheet,
// its part of the login step, and the calendar note search.
#include "mainwindow/frame/main.h"

#include "core/data/DataModuleParts.h"
#include "core/options/SettingsNotice.h"
#include "core/options/options.h"
#include "mainwindow/calendar/dialogFindCalendar.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/db/TField.h"
#include "platform/db/TOEDataSet.h"

#include <QLayout>

void TfmMain::BuildCalendar()
{
    QWidget* sheet = m_pageSheets.value(CalendarPageTag);
    m_calendar = new TCalendarPage(sheet);
    sheet->layout()->addWidget(m_calendar);
    m_calendar->IsShown = [this] { return m_loggedIn && ActivePageTag() == CalendarPageTag; };
    m_calendar->ShowCalendarPage = [this] { btCalendarClick(); };
    m_calendar->PlannerEditingChanged = [this](bool editing) { SetPlannerEditing(editing); };
    m_calendar->CurrentPatientName = [] {
        TOEDataSet* patients = PatientDataSet();
        if (!patients->Active() || patients->RecordCount() == 0)
            return QString();
        return patients->FieldByName(QStringLiteral("First"))->AsString() + QLatin1Char(' ')
            + patients->FieldByName(QStringLiteral("Last"))->AsString();
    };
}

void TfmMain::CalendarLogIn()
{
    m_calendar->LogIn();
    connect(&SettingsNotice(), &TSettingsNotice::applied, m_calendar, &TCalendarPage::ApplySettings,
        Qt::UniqueConnection);
    // The form's OK saved the colleague list.
    if (fmOptions) {
        connect(fmOptions, &TfmOptions::calendarUsersChanged, m_calendar, &TCalendarPage::FillCalendarTabs,
            Qt::UniqueConnection);
    }
}

void TfmMain::FindInCalendar()
{
    TfmDlgFindCalendar dialog(m_calendar, this);
    dialog.exec();
}

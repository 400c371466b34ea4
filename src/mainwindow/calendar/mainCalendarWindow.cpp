// How the main window holds the calendar page: the page on its tab sheet,
// its part of the login step, what the page asks of the window, and the
// calendar note search.
#include "mainwindow/frame/main.h"

#include "core/data/datamod.h"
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
    m_calendar = new TCalendarPage(*this, *m_module.Hdbc1, *m_module.Hdbc2, sheet);
    sheet->layout()->addWidget(m_calendar);
    connect(m_calendar, &TCalendarPage::plannerEditingChanged, this, &TfmMain::SetPlannerEditing);
}

bool TfmMain::CalendarPageShown() const
{
    return m_loggedIn && ActivePageTag() == CalendarPageTag;
}

void TfmMain::ShowCalendarPage()
{
    btCalendarClick();
}

QString TfmMain::CurrentPatientName() const
{
    TOEDataSet* patients = m_module.setPatient;
    if (!patients->Active() || patients->RecordCount() == 0)
        return QString();
    return patients->FieldByName(QStringLiteral("First"))->AsString() + QLatin1Char(' ')
        + patients->FieldByName(QStringLiteral("Last"))->AsString();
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
    TfmDlgFindCalendar dialog(m_calendar, *m_module.Hdbc1, *m_module.Hdbc2, this);
    dialog.exec();
}

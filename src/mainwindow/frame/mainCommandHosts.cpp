// What the window gives the command classes it holds: its pages, its
// menus and tool bar, the calendar's day sheet and the patient list a
// search loads.
#include "mainwindow/frame/main.h"

#include "mainwindow/accounting/AccountingPage.h"
#include "mainwindow/calendar/CalendarDayPrint.h"
#include "mainwindow/pages/SurgeryPage.h"
#include "mainwindow/pages/VaccinationPage.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

TDM1& TfmMain::Module()
{
    return m_module;
}

TSurgeryPage& TfmMain::SurgeryPage()
{
    return *RecordPage<TSurgeryPage>();
}

TVaccinationPage& TfmMain::VaccinationPage()
{
    return *RecordPage<TVaccinationPage>();
}

TAccountingPage& TfmMain::AccountingPage()
{
    return *RecordPage<TAccountingPage>();
}

TPatientPage& TfmMain::PatientEditors()
{
    return *m_patientPage;
}

TInfoPage& TfmMain::PatientInfo()
{
    return *m_infoPage;
}

void TfmMain::AddFindCommand(QAction* item)
{
    // After the patient search, with the other finding.
    const QList<QAction*> items = m_dataMenu->actions();
    const qsizetype after = items.indexOf(miFind);
    m_dataMenu->insertAction(after >= 0 && after + 1 < items.size() ? items.at(after + 1) : nullptr, item);
}

void TfmMain::AddPrintCommands(QAction* menuItem, QAction* printTool, QAction* previewTool)
{
    m_dataMenu->addSeparator();
    m_dataMenu->addAction(menuItem);
    tbMain->addSeparator();
    tbMain->addAction(printTool);
    tbMain->addAction(previewTool);
}

void TfmMain::PrintCalendarDay(bool print)
{
    if (m_calendar)
        ::PrintCalendarDay(*m_calendar, print, this);
}

void TfmMain::OpenFoundPatients(const QString& orderField, const QString& condition, const QVariantMap& params)
{
    PatientQuery.ResetForReload(orderField);
    PatientQuery.SetFilter(condition, params);
    OpenPatientList();
}

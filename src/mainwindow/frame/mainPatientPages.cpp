// How the window holds the patient's pages: the header above the pages,
// the patient page's editors under the patient list, and the Info page,
// each bound to the data module at the first login.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "mainwindow/editing/EditorPanel.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/InfoPage.h"
#include "mainwindow/pages/PatientHeader.h"
#include "mainwindow/pages/PatientPage.h"

#include <QBoxLayout>

void TfmMain::BuildPatientPages(QBoxLayout* frame)
{
    PatientHeader = new TPatientHeader(centralWidget());
    frame->insertWidget(0, PatientHeader);

    QWidget* patientsSheet = m_pageSheets.value(PatientsPageTag);
    m_patientPage = new TPatientPage(patientsSheet);
    ::PlaceEditorPanel(patientsSheet, Grid(PatientsPageTag), m_patientPage);
    connect(m_patientPage, &TPatientPage::dialRequested, this, &TfmMain::DialNumber);
    connect(m_patientPage, &TPatientPage::messageRequested, this, &TfmMain::SendMessageTo);

    QWidget* infoSheet = m_pageSheets.value(InfoPageTag);
    m_infoPage = new TInfoPage(infoSheet);
    infoSheet->layout()->addWidget(m_infoPage);
    connect(m_infoPage, &TInfoPage::dialRequested, this, &TfmMain::DialNumber);
}

void TfmMain::BindPatientPages()
{
    PatientHeader->Bind(m_module);
    m_patientPage->Bind(m_module);
    m_infoPage->Bind(m_module);
}

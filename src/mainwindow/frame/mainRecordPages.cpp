// The window's side of its record pages: making them by tag, binding them to
// the data module, what they ask of the window, and the page switch
// as a page's own button gives it (the switch and the page's preparation).
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "mainwindow/accounting/AccountingPage.h"
#include "mainwindow/pages/AnswerPage.h"
#include "mainwindow/pages/CheckupPage.h"
#include "mainwindow/pages/InfoPage.h"
#include "mainwindow/pages/LaboratoryPage.h"
#include "mainwindow/pages/PatoHistPage.h"
#include "mainwindow/pages/SurgeryPage.h"
#include "mainwindow/pages/VaccinationPage.h"

// The fixed tags are matched first; other tags are tried as answer pages before document pages.
// nullptr means the tag has no record page.
TRecordPage* TfmMain::NewRecordPage(int tag)
{
    switch (tag) {
    case CheckupPageTag:
        return new TCheckupPage(*this);
    case SurgeryPageTag:
        return new TSurgeryPage(*this);
    case AccountingPageTag:
        return new TAccountingPage(*this);
    case LaboratoryPageTag:
        return new TLaboratoryPage(*this);
    case VaccinationPageTag:
        return new TVaccinationPage(*this);
    case PatoHistPageTag:
        return new TPatoHistPage(*this);
    default:
        if (IsAnswerPage(tag))
            return new TAnswerPage(tag, *this);
        if (IsDocumentPage(tag))
            return new TDocumentPage(tag, *this);
        return nullptr;
    }
}

void TfmMain::BindPageEditors()
{
    // The lists start afresh for every login's database.
    m_suggestions.Clear();
    for (TRecordPage* page : std::as_const(m_recordPages))
        page->Bind(m_module);
}

bool TfmMain::OpenPage(int tag)
{
    // The page is prepared whether or not the switch happened, and the switch result tells it
    // which case applies; callers get the same result back.
    const bool switched = ShowPageByTag(tag);
    PreparePage(tag, switched);
    return switched;
}

bool TfmMain::btPatientsClick()
{
    return OpenPage(PatientsPageTag);
}

bool TfmMain::btPatInfoClick()
{
    return OpenPage(InfoPageTag);
}

bool TfmMain::btCalendarClick()
{
    return OpenPage(CalendarPageTag);
}

bool TfmMain::btCheckupClick()
{
    return OpenPage(CheckupPageTag);
}

bool TfmMain::btSurgeryClick()
{
    return OpenPage(SurgeryPageTag);
}

bool TfmMain::btAccountingClick()
{
    return OpenPage(AccountingPageTag);
}

bool TfmMain::btLaboratoryClick()
{
    return OpenPage(LaboratoryPageTag);
}

bool TfmMain::btVaccinationClick()
{
    return OpenPage(VaccinationPageTag);
}

bool TfmMain::LeftButtonClick(int tag)
{
    return OpenPage(tag);
}

bool TfmMain::OpenPageByCommand(int tag)
{
    // The known tags go through their own button handlers and every other tag goes through
    // LeftButtonClick, so every route ends in OpenPage.
    switch (tag) {
    case PatientsPageTag:
        return btPatientsClick();
    case InfoPageTag:
        return btPatInfoClick();
    case CalendarPageTag:
        return btCalendarClick();
    case CheckupPageTag:
        return btCheckupClick();
    case SurgeryPageTag:
        return btSurgeryClick();
    case AccountingPageTag:
        return btAccountingClick();
    case LaboratoryPageTag:
        return btLaboratoryClick();
    case VaccinationPageTag:
        return btVaccinationClick();
    default:
        return LeftButtonClick(tag);
    }
}

void TfmMain::CheckupEnableAll(bool on)
{
    RecordPage<TCheckupPage>()->EnableAll(on);
}

void TfmMain::SurgeryEnableAll(bool on)
{
    RecordPage<TSurgeryPage>()->EnableAll(on);
}

void TfmMain::PreparePage(int tag, bool switched)
{
    // A record page for the tag takes precedence. Otherwise only the Info page is prepared, and
    // any other tag, the patient list among them, is left as it is.
    if (TRecordPage* page = m_recordPages.value(tag))
        page->Prepare(switched);
    else if (tag == InfoPageTag)
        m_infoPage->Prepare(switched);
}

void TfmMain::BuildRecordPages()
{
    // In tag order, as the pages' editors follow one another in the tab chain.
    for (TRecordPage* page : std::as_const(m_recordPages))
        page->BuildControls();
}

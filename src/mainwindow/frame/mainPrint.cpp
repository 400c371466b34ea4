#include "mainwindow/frame/mainPrint.h"

#include "clinical/vaccinations/repVaccination.h"
#include "core/common/FunkcLists.h"
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "core/print/repfunkc.h"
#include "documents/NarkoPsihoJournal.h"
#include "documents/dialogPrintChoose.h"
#include "documents/reports/repDNLReport.h"
#include "mainwindow/accounting/repAccountingAtskaite.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/calendar/repCalendarDay.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/frame/repConsent.h"
#include "mainwindow/pages/PageForms.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TPlanner.h"
#include "sickfund/CouponCommands.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

namespace PrintCommandTexts {

const char* const PrintItem = "&Drukāt...";
const char* const PrintHint = "Drukāt";
const char* const PreviewHint = "Apskatīt izdruku";
const char* const PreviewName = "btPreview";
const char* const DataMenu = "&Dati";
const char* const ServiceCaption = "&Pakalpojums";
const char* const DoctorPrefix = "Dr. ";

// The page commands and the sheets they stand on.
struct PageButton {
    TPageCommand* TPrintCommands::*Member;
    const char* Sheet;
    const char* Name;
    const char* Caption;
};
const PageButton PageButtons[] = {
    {&TPrintCommands::sbNarkoPsihoAtskaite, "tsNarkoPsiho", "sbNarkoPsihoAtskaite", "Atskaite"},
    {&TPrintCommands::sbSKReport, "tsSKTalons", "sbSKReport", "Žurnāls"},
    {&TPrintCommands::sbSKAtskaite, "tsSKTalons", "sbSKAtskaite", "Atskaite"},
};

// The page's Tag by the name of its sheet.
int PageTag(const char* sheet)
{
    for (const TPageInfo& info : PageTable)
        if (qstrcmp(info.SheetName, sheet) == 0)
            return info.Tag;
    return -1;
}

QString DoctorName()
{
    const PrintSettings settings = CurrentPrintSettings();
    return settings.doctorFirst + u' ' + settings.doctorLast;
}

// The field of the data set's current row as text; empty without a row.
QString CurrentText(TOEDataSet* set, const char* field)
{
    if (!set->Active() || set->IsEmpty())
        return QString();
    const TField* f = set->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

} // namespace PrintCommandTexts

TPrintCommands::TPrintCommands(TfmMain* window, QToolBar* toolBar)
    : QObject(window)
    , m_window(window)
    , m_toolBar(toolBar)
{
    setObjectName(QStringLiteral("PrintCommands"));
    AddCommands();
    AddPageCommands();
}

void TPrintCommands::AddCommands()
{
    namespace T = PrintCommandTexts;
    miPrint = new QAction(lv(T::PrintItem), m_window);
    miPrint->setObjectName(QStringLiteral("miPrint"));
    miPrint->setShortcut(QKeySequence::Print);
    btPrint = new QAction(QIcon::fromTheme(QStringLiteral("document-print")), lv(T::PrintHint), m_window);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPreview = new QAction(QIcon::fromTheme(QStringLiteral("document-print-preview")), lv(T::PreviewHint), m_window);
    btPreview->setObjectName(QLatin1String(T::PreviewName));
    for (QAction* action : {miPrint, btPrint, btPreview}) {
        action->setToolTip(action == miPrint ? lv(T::PrintHint) : action->text());
        connect(action, &QAction::triggered, this, [this, action] { RunGuarded([&] { miPrintClick(action); }); });
    }
    for (QMenu* menu : m_window->menuBar()->findChildren<QMenu*>())
        if (menu->title() == lv(T::DataMenu)) {
            menu->addSeparator();
            menu->addAction(miPrint);
        }
    m_toolBar->addSeparator();
    m_toolBar->addAction(btPrint);
    m_toolBar->addAction(btPreview);
}

void TPrintCommands::AddPageCommands()
{
    namespace T = PrintCommandTexts;
    QMap<QWidget*, QHBoxLayout*> rows;
    for (const T::PageButton& b : T::PageButtons) {
        auto* sheet = NamedChild<QWidget>(m_window, b.Sheet);
        auto* sheetLayout = qobject_cast<QBoxLayout*>(sheet->layout());
        QHBoxLayout*& row = rows[sheet];
        if (!row) {
            row = new QHBoxLayout;
            sheetLayout->addLayout(row);
            row->addStretch();
        }
        auto* button = new TPageCommand(lv(b.Caption), sheet);
        button->setObjectName(QLatin1String(b.Name));
        row->insertWidget(row->count() - 1, button);
        this->*b.Member = button;
    }
    const auto guarded = [this](void (TPrintCommands::*handler)()) {
        return [this, handler] { RunGuarded([&] { (this->*handler)(); }); };
    };
    if (sbNarkoPsihoAtskaite)
        connect(sbNarkoPsihoAtskaite, &QPushButton::clicked, this, guarded(&TPrintCommands::sbNarkoPsihoAtskaiteClick));
    if (sbSKReport)
        connect(sbSKReport, &QPushButton::clicked, this, guarded(&TPrintCommands::sbSKReportClick));
    if (sbSKAtskaite)
        connect(sbSKAtskaite, &QPushButton::clicked, this, guarded(&TPrintCommands::sbSKAtskaiteClick));
}

void TPrintCommands::miPrintClick(const QObject* sender)
{
    namespace T = PrintCommandTexts;
    const bool print = !sender || sender->objectName() != QLatin1String(T::PreviewName);
    const int page = m_window->ActivePageTag();
    if (page == CalendarPageTag)
        PrintCalendarDay(print);
    else if (page == T::PageTag("tsDNL"))
        PrintDNLList(print);
    else if (page == AccountingPageTag)
        PrintAccountingReport(print);
    else if (page == SurgeryPageTag)
        PrintConsent(print);
    else if (page == VaccinationPageTag)
        PrintVaccinations(print);
    else
        ChoosePatientRecord();
}

void TPrintCommands::PrintCalendarDay(bool print)
{
    namespace T = PrintCommandTexts;
    TCalendarPage* calendar = m_window->CalendarPage();
    // Only the day view prints, and only a day with appointments.
    if (!calendar || calendar->pcCalendar->currentWidget() != calendar->tsDay || calendar->PlannerDay->ItemCount() == 0)
        return;
    TqrCalendarDay sheet;
    sheet.owner = m_window;
    ApplyPrintFontSize(&sheet);
    sheet.SetEntries(DaySheetEntries(*calendar->PlannerDay));
    sheet.qrlDate->setCaption(calendar->PlannerDay->HeaderCaption(1));
    const int tab = calendar->ActiveTab();
    sheet.qrlDoctor->setCaption(lv(T::DoctorPrefix) + (tab > 0 ? calendar->TabCaption(tab) : T::DoctorName()));
    PrintOrPreview(print, &sheet);
}

void TPrintCommands::PrintDNLList(bool print)
{
    TfmDateFromTo picker(TfmDateFromTo::DatesOnly, m_window);
    if (picker.exec() != QDialog::Accepted)
        return;
    TqrDNLReport report(DM1->Hdbc1, picker.DateFrom(), picker.DateTo());
    report.owner = m_window;
    ApplyPrintFontSize(&report);
    PrintOrPreview(print, &report);
}

void TPrintCommands::PrintAccountingReport(bool print)
{
    namespace T = PrintCommandTexts;
    TfmDateFromTo picker(TfmDateFromTo::WithServiceAndPatients, m_window);
    picker.lbService->setText(lv(T::ServiceCaption));
    FillFrequentValues(picker.cbService, QStringLiteral("accounting"), QStringLiteral("Service"), 0, 0, DM1->Hdbc1);
    picker.cbService->setCurrentIndex(-1);
    if (picker.exec() != QDialog::Accepted)
        return;
    TAccountingReportFilter filter;
    filter.From = picker.DateFrom();
    filter.To = picker.DateTo();
    if (picker.ServiceIndex() >= 0)
        filter.Service = picker.ServiceText();
    if (picker.PatientChoice() == TfmDateFromTo::CurrentPatient)
        filter.Pacid = m_window->CurrentPatientKey();
    const auto closeReport = qScopeGuard([] { DM1->setReport->Close(); });
    OpenAccountingReport(DM1->setReport, filter);
    TqrAccountingAtskaite report(DM1->setReport, filter.From, filter.To);
    report.owner = m_window;
    ApplyPrintFontSize(&report);
    PrintOrPreview(print, &report);
}

void TPrintCommands::PrintConsent(bool print)
{
    namespace T = PrintCommandTexts;
    TConsentValues values;
    values.HeaderFile = UserSettings().ConsentHeaderFile();
    values.LogoFile = UserSettings().ConsentLogoFile();
    values.Now = QDateTime::currentDateTime();
    values.PatientName = PatientFullName();
    values.Diagnosis = T::CurrentText(DM1->setSurgery, "Diagnosis");
    values.Operation = T::CurrentText(DM1->setSurgery, "Sua");
    values.DoctorName = T::DoctorName();
    TqrConsent form;
    form.owner = m_window;
    ApplyPrintFontSize(&form);
    FillConsent(form, values);
    PrintOrPreview(print, &form);
}

void TPrintCommands::PrintVaccinations(bool print)
{
    PrintVaccinationCard(print, m_window, DM1->Hdbc1);
}

void TPrintCommands::ChoosePatientRecord()
{
    TfmDlgRepChoose chooser(m_window);
    chooser.exec();
}

void TPrintCommands::sbNarkoPsihoAtskaiteClick()
{
    OpenNarkoPsihoJournal(m_window);
}

void TPrintCommands::sbSKReportClick()
{
    OpenCouponJournal(m_window);
}

void TPrintCommands::sbSKAtskaiteClick()
{
    OpenCouponExport(m_window);
}

/*
 * Builds the main window's print commands and sends each one to the print that belongs to the
 * shown page. The constructor makes the menu item and the two tool actions and hands them to the
 * host. It then places the page buttons listed in PageButtons on their named sheets. Every trigger
 * runs its handler inside RunGuarded. miPrintClick chooses print or preview from the sender and
 * routes by the host's active page tag. The prints read the host's data module through Module()
 * and parent their dialogs to the host's dialog owner.
 */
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
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/PrintCommandsHost.h"
#include "mainwindow/frame/repConsent.h"
#include "mainwindow/pages/PageForms.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/NamedChild.h"
#include "sickfund/CouponCommands.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>

namespace PrintCommandTexts {

const char* const PrintItem = "&Drukāt...";
const char* const PrintHint = "Drukāt";
const char* const PreviewHint = "Apskatīt izdruku";
const char* const PreviewName = "btPreview";
const char* const ServiceCaption = "&Pakalpojums";

// The page commands and the sheets they stand on.
struct PageButton {
    // A pointer to the TPrintCommands field that receives the created button; AddPageCommands
    // stores the new button through it.
    TPageCommand* TPrintCommands::*Member;
    const char* Sheet;
    const char* Name;
    const char* Caption;
};
// Both coupon entries name "tsSKTalons", so they end up in one shared row on that sheet, in this
// order.
const PageButton PageButtons[] = {
    {&TPrintCommands::sbNarkoPsihoAtskaite, "tsNarkoPsiho", "sbNarkoPsihoAtskaite", "Atskaite"},
    {&TPrintCommands::sbSKReport, "tsSKTalons", "sbSKReport", "Žurnāls"},
    {&TPrintCommands::sbSKAtskaite, "tsSKTalons", "sbSKAtskaite", "Atskaite"},
};

// The page's Tag by the name of its sheet.
int PageTag(const char* sheet)
{
    // Linear search of PageTable by sheet name, where the first match wins; the result is -1 when
    // no sheet has that name.
    for (const TPageInfo& info : PageTable)
        if (qstrcmp(info.SheetName, sheet) == 0)
            return info.Tag;
    return -1;
}

QString DoctorName()
{
    // First and last name are joined by one space, so with both empty the result is a single space
    // rather than an empty string.
    const PrintSettings settings = CurrentPrintSettings();
    return settings.doctorFirst + u' ' + settings.doctorLast;
}

// The field of the data set's current row as text; empty without a row.
QString CurrentText(TOEDataSet* set, const char* field)
{
    // An inactive or empty set gives an empty string without touching a field, and so does a field
    // the set doesn't have.
    if (!set->Active() || set->IsEmpty())
        return QString();
    const TField* f = set->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

} // namespace PrintCommandTexts

TPrintCommands::TPrintCommands(TPrintCommandsHost& host)
    : QObject(host.DialogOwner())
    , m_host(host)
{
    setObjectName(QStringLiteral("PrintCommands"));
    AddCommands();
    AddPageCommands();
}

void TPrintCommands::AddCommands()
{
    namespace T = PrintCommandTexts;
    // All three actions are parented to the host's dialog owner, the same object this QObject is
    // parented to.
    miPrint = new QAction(lv(T::PrintItem), Owner());
    miPrint->setObjectName(QStringLiteral("miPrint"));
    miPrint->setShortcut(QKeySequence::Print);
    btPrint = new QAction(QIcon::fromTheme(QStringLiteral("document-print")), lv(T::PrintHint), Owner());
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPreview = new QAction(QIcon::fromTheme(QStringLiteral("document-print-preview")), lv(T::PreviewHint), Owner());
    btPreview->setObjectName(QLatin1String(T::PreviewName));
    for (QAction* action : {miPrint, btPrint, btPreview}) {
        // The menu item gets the short hint as its tooltip instead of its own "&Drukāt..." text;
        // the tool actions reuse their text.
        action->setToolTip(action == miPrint ? lv(T::PrintHint) : action->text());
        // Each action captures itself as the sender, so miPrintClick can tell the preview action
        // from the others by object name.
        connect(action, &QAction::triggered, this, [this, action] { RunGuarded([&] { miPrintClick(action); }); });
    }
    m_host.AddPrintCommands(miPrint, btPrint, btPreview);
}

QWidget* TPrintCommands::Owner() const
{
    return m_host.DialogOwner();
}

TDM1& TPrintCommands::Module() const
{
    return m_host.Module();
}

void TPrintCommands::AddPageCommands()
{
    namespace T = PrintCommandTexts;
    // One row per sheet: the first button placed on a sheet creates the row, adds it to the
    // sheet's box layout and ends it with a stretch.
    QMap<QWidget*, QHBoxLayout*> rows;
    for (const T::PageButton& b : T::PageButtons) {
        auto* sheet = NamedChild<QWidget>(Owner(), b.Sheet);
        auto* sheetLayout = qobject_cast<QBoxLayout*>(sheet->layout());
        // A reference into the map, so assigning a new row here also stores it for the next button
        // on the same sheet.
        QHBoxLayout*& row = rows[sheet];
        if (!row) {
            row = new QHBoxLayout;
            sheetLayout->addLayout(row);
            row->addStretch();
        }
        auto* button = new TPageCommand(lv(b.Caption), sheet);
        button->setObjectName(QLatin1String(b.Name));
        // Inserting before the trailing stretch keeps the buttons left-aligned in table order; on
        // "tsSKTalons", "Žurnāls" goes to index 0, then "Atskaite" goes to index 1, both ahead of
        // the stretch.
        row->insertWidget(row->count() - 1, button);
        this->*b.Member = button;
    }
    // Wraps a handler member pointer in a slot that calls it through RunGuarded, matching how the
    // print actions are connected.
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
    // A null sender counts as print; only the object named by PreviewName previews.
    const bool print = !sender || sender->objectName() != QLatin1String(T::PreviewName);
    const int page = m_host.ActivePageTag();
    // The tests run in this order, and any page not matched falls through to the patient-record
    // chooser; the day-sheet tag is looked up by its sheet name on each call.
    if (page == CalendarPageTag)
        m_host.PrintCalendarDay(print);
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

void TPrintCommands::PrintDNLList(bool print)
{
    // Cancelling the date dialog prints nothing.
    TfmDateFromTo picker(TfmDateFromTo::DatesOnly, Owner());
    if (picker.exec() != QDialog::Accepted)
        return;
    TqrDNLReport report(Module().Hdbc1, picker.DateFrom(), picker.DateTo());
    report.owner = Owner();
    ApplyPrintFontSize(&report);
    PrintOrPreview(print, &report);
}

void TPrintCommands::PrintAccountingReport(bool print)
{
    namespace T = PrintCommandTexts;
    TfmDateFromTo picker(TfmDateFromTo::WithServiceAndPatients, Owner());
    picker.lbService->setText(lv(T::ServiceCaption));
    FillFrequentValues(picker.cbService, QStringLiteral("accounting"), QStringLiteral("Service"), 0, 0, Module().Hdbc1);
    // Starting with no item chosen leaves the service filter unset unless the user picks a
    // service.
    picker.cbService->setCurrentIndex(-1);
    if (picker.exec() != QDialog::Accepted)
        return;
    TAccountingReportFilter filter;
    filter.From = picker.DateFrom();
    filter.To = picker.DateTo();
    if (picker.ServiceIndex() >= 0)
        filter.Service = picker.ServiceText();
    // Only the current-patient choice narrows the report to one patient key; any other choice
    // leaves Pacid as the filter has it.
    if (picker.PatientChoice() == TfmDateFromTo::CurrentPatient)
        filter.Pacid = m_host.CurrentPatientKey();
    // Declared before the report so it is destroyed after it: setReport stays open while the
    // report is printed and is closed on every exit, including an exception thrown while printing.
    const auto closeReport = qScopeGuard([this] { Module().setReport->Close(); });
    OpenAccountingReport(Module().setReport, filter);
    TqrAccountingAtskaite report(Module().setReport, filter.From, filter.To);
    report.owner = Owner();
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
    values.PatientName = PatientFullName(CurrentPatientOf(*Module().setPatient));
    // Diagnosis and operation come from the current surgery row and are empty when there is no
    // such row.
    values.Diagnosis = T::CurrentText(Module().setSurgery, "Diagnosis");
    values.Operation = T::CurrentText(Module().setSurgery, "Sua");
    values.DoctorName = T::DoctorName();
    TqrConsent form;
    form.owner = Owner();
    ApplyPrintFontSize(&form);
    FillConsent(form, values);
    PrintOrPreview(print, &form);
}

void TPrintCommands::PrintVaccinations(bool print)
{
    PrintVaccinationCard(print, Owner(), Module().Hdbc1, CurrentPatientOf(*Module().setPatient));
}

void TPrintCommands::ChoosePatientRecord()
{
    TfmDlgRepChoose chooser(Module(), Owner());
    // The chooser is modal, and its result is not used here.
    chooser.exec();
}

void TPrintCommands::sbNarkoPsihoAtskaiteClick()
{
    OpenNarkoPsihoJournal(*Module().setReport, Owner());
}

void TPrintCommands::sbSKReportClick()
{
    OpenCouponJournal(Module(), Owner());
}

void TPrintCommands::sbSKAtskaiteClick()
{
    OpenCouponExport(*Module().Hdbc1, Owner());
}

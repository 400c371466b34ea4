/*
 * Prints or previews the current patient's record as one composite report: a blank spacer first,
 * then each ticked section in a fixed order. PrintPatientRecord opens the patient row into
 * setReport and opens the history set if needed. It then builds the sections over setReport,
 * setSubReport and setHistory. Before printing, it sets paper, orientation and font size on every
 * part. A scope guard closes the report sets afterwards, and closes the history set only if this
 * call opened it.
 */
#include "documents/RecordPrintout.h"

#include "core/data/datamod.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "documents/recordprint/repRepAccounting.h"
#include "documents/recordprint/repRepCheckup.h"
#include "documents/recordprint/repRepDNL.h"
#include "documents/recordprint/repRepHistory.h"
#include "documents/recordprint/repRepIzraksts.h"
#include "documents/recordprint/repRepLab.h"
#include "documents/recordprint/repRepNosutijums.h"
#include "documents/recordprint/repRepPatient.h"
#include "documents/recordprint/repRepPotes.h"
#include "documents/recordprint/repRepSurgery.h"
#include "platform/report/QrCompositeReport.h"

#include <QScopeGuard>

#include <memory>
#include <vector>

namespace RecordPrintoutTexts {
const QString Title = QStringLiteral("Pacienta kartiņa");
} // namespace RecordPrintoutTexts

double RecordStartHeightMm(bool a5, int startPos)
{
    const QSizeF page = paperSizeMm(a5 ? PaperSize::A5 : PaperSize::A4,
        a5 ? PaperOrientation::Landscape : PaperOrientation::Portrait);
    // StartPos is clamped to 0..3 quarters of the page height. A5 landscape (148 mm) with StartPos
    // 2 gives 74 mm. A4 portrait (297 mm) with StartPos 5 is treated as 3, giving 222.75 mm.
    return std::clamp(startPos, 0, 3) * page.height() / 4;
}

namespace {

// The section reports of the choice, in printing order.
std::vector<std::unique_ptr<QrReport>> RecordSections(TDM1& module, const TRecordPrintChoice& c)
{
    std::vector<std::unique_ptr<QrReport>> sections;
    const TRecordDateFilter& f = c.Period;
    TOEDataSet& patient = *module.setReport;
    TOEDataSet& rows = *module.setSubReport;
    // One patient section covers the name, details, info and insurance parts. It appears when any
    // of the four is chosen and reads the single patient row.
    if (c.PatientName || c.Patient || c.Info || c.Insurance)
        sections.push_back(std::make_unique<TqrRepPatient>(patient, c.PatientName, c.Patient, c.Info, c.Insurance));
    if (c.Checkup)
        sections.push_back(std::make_unique<TqrRepCheckup>(rows, f, c.KonsultSleedz));
    if (c.Surgery)
        sections.push_back(std::make_unique<TqrRepSurgery>(rows, f, c.SurgeryRep));
    if (c.Account)
        sections.push_back(std::make_unique<TqrRepAccounting>(rows, f));
    if (c.Potes)
        sections.push_back(std::make_unique<TqrRepPotes>(rows, patient, f));
    if (c.Laboratory)
        sections.push_back(std::make_unique<TqrRepLab>(rows, f));
    if (c.DNL)
        sections.push_back(std::make_unique<TqrRepDNL>(rows, f));
    if (c.Nosutijums)
        sections.push_back(std::make_unique<TqrRepNosutijums>(rows, f));
    if (c.Izraksts)
        sections.push_back(std::make_unique<TqrRepIzraksts>(rows, f));
    // History is the only section on its own data set, and it is also given the module's
    // connection.
    if (c.History)
        sections.push_back(std::make_unique<TqrRepHistory>(*module.setHistory, module.Hdbc1));
    return sections;
}

void OpenPrintedPatient(TDM1& module)
{
    TOEDataSet* patient = module.setReport;
    patient->Close();
    patient->SetSQL(QStringLiteral("SELECT * FROM patient WHERE pacid = :pacid"));
    // The key comes from the current row of setPatient, so the printed patient is whichever row is
    // current there.
    patient->SetParam(QStringLiteral("pacid"), CurrentPatientOf(*module.setPatient)(QStringLiteral("Pacid")));
    patient->Open();
}

} // namespace

bool PrintPatientRecord(TDM1& module, bool print, const TRecordPrintChoice& choice, QWidget* owner)
{
    // Recording whether history was already open lets the guard leave that set as it found it.
    const bool historyWasOpen = module.setHistory->Active();
    const auto closeAfter = qScopeGuard([&module, historyWasOpen] {
        if (!historyWasOpen)
            module.setHistory->Close();
        module.setSubReport->Close();
        module.setReport->Close();
    });
    OpenPrintedPatient(module);
    if (choice.History && !historyWasOpen)
        module.setHistory->Open();

    const PaperSize paper = choice.A5 ? PaperSize::A5 : PaperSize::A4;
    const PaperOrientation orientation = choice.A5 ? PaperOrientation::Landscape : PaperOrientation::Portrait;
    // The blank report, first in the list, makes the empty space above the first section through
    // its main band's height.
    TqrBlanka blank;
    blank.margins = ReportMargins{10, 10, 10, 10};
    blank.bndMain->height = RecordStartHeightMm(choice.A5, choice.StartPos);

    std::vector<std::unique_ptr<QrReport>> sections = RecordSections(module, choice);
    QrCompositeReport QRCompRep1;
    QRCompRep1.runOn = true;
    QRCompRep1.owner = owner;
    QRCompRep1.documentTitle = RecordPrintoutTexts::Title;
    QRCompRep1.reports.append(&blank);
    for (const auto& section : sections)
        QRCompRep1.reports.append(section.get());
    // The static_cast holds because only the blank and the section reports, all QrReport objects,
    // are appended to the list.
    for (QrRenderable* report : std::as_const(QRCompRep1.reports)) {
        auto* form = static_cast<QrReport*>(report);
        form->paper = paper;
        form->orientation = orientation;
        ApplyPrintFontSize(form);
    }
    return PrintOrPreview(print, &QRCompRep1);
}

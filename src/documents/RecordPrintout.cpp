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
    return std::clamp(startPos, 0, 3) * page.height() / 4;
}

namespace {

// The section reports of the choice, in printing order.
std::vector<std::unique_ptr<QrReport>> RecordSections(const TRecordPrintChoice& c)
{
    std::vector<std::unique_ptr<QrReport>> sections;
    const TRecordDateFilter& f = c.Period;
    if (c.PatientName || c.Patient || c.Info || c.Insurance)
        sections.push_back(std::make_unique<TqrRepPatient>(c.PatientName, c.Patient, c.Info, c.Insurance));
    if (c.Checkup)
        sections.push_back(std::make_unique<TqrRepCheckup>(f, c.KonsultSleedz));
    if (c.Surgery)
        sections.push_back(std::make_unique<TqrRepSurgery>(f, c.SurgeryRep));
    if (c.Account)
        sections.push_back(std::make_unique<TqrRepAccounting>(f));
    if (c.Potes)
        sections.push_back(std::make_unique<TqrRepPotes>(f));
    if (c.Laboratory)
        sections.push_back(std::make_unique<TqrRepLab>(f));
    if (c.DNL)
        sections.push_back(std::make_unique<TqrRepDNL>(f));
    if (c.Nosutijums)
        sections.push_back(std::make_unique<TqrRepNosutijums>(f));
    if (c.Izraksts)
        sections.push_back(std::make_unique<TqrRepIzraksts>(f));
    if (c.History)
        sections.push_back(std::make_unique<TqrRepHistory>());
    return sections;
}

void OpenPrintedPatient()
{
    TOEDataSet* patient = DM1->setReport;
    patient->Close();
    patient->SetSQL(QStringLiteral("SELECT * FROM patient WHERE pacid = :pacid"));
    patient->SetParam(QStringLiteral("pacid"), CurrentPatientField(QStringLiteral("Pacid")));
    patient->Open();
}

} // namespace

bool PrintPatientRecord(bool print, const TRecordPrintChoice& choice, QWidget* owner)
{
    const bool historyWasOpen = DM1->setHistory->Active();
    const auto closeAfter = qScopeGuard([historyWasOpen] {
        if (!historyWasOpen)
            DM1->setHistory->Close();
        DM1->setSubReport->Close();
        DM1->setReport->Close();
    });
    OpenPrintedPatient();
    if (choice.History && !historyWasOpen)
        DM1->setHistory->Open();

    const PaperSize paper = choice.A5 ? PaperSize::A5 : PaperSize::A4;
    const PaperOrientation orientation = choice.A5 ? PaperOrientation::Landscape : PaperOrientation::Portrait;
    TqrBlanka blank;
    blank.margins = ReportMargins{10, 10, 10, 10};
    blank.bndMain->height = RecordStartHeightMm(choice.A5, choice.StartPos);

    std::vector<std::unique_ptr<QrReport>> sections = RecordSections(choice);
    QrCompositeReport QRCompRep1;
    QRCompRep1.runOn = true;
    QRCompRep1.owner = owner;
    QRCompRep1.documentTitle = RecordPrintoutTexts::Title;
    QRCompRep1.reports.append(&blank);
    for (const auto& section : sections)
        QRCompRep1.reports.append(section.get());
    for (QrRenderable* report : std::as_const(QRCompRep1.reports)) {
        auto* form = static_cast<QrReport*>(report);
        form->paper = paper;
        form->orientation = orientation;
        ApplyPrintFontSize(form);
    }
    return PrintOrPreview(print, &QRCompRep1);
}

/*
 * Builds the referral dialog and its printout. The constructor adds four suggestion combos and
 * fills their lists; for an existing row it copies the stored columns into them through the
 * Columns table. WriteFields writes the same table back, so each column is paired with its control
 * in one place only. PrintDocument takes one snapshot of the controls through Texts, and
 * FillNosutijumsReport lays that snapshot and the patient's row into the form's labels.
 */
#include "documents/dialogNosuut.h"

#include "core/common/FunkcLists.h"
#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repNosutijums.h"

#include <QComboBox>

namespace {

const char* const CaptionDiagnosis = "Diagnoze";
const char* const CaptionWhere = "Nosūtīts uz";
const char* const CaptionMotive = "Nosūtīšanas iemesls un mērķis";
const char* const CaptionInsurance = "Apdrošinātājs";
// How many earlier values the suggestion lists offer.
constexpr int SuggestionCount = 15;
// Used only for the printed date line in FillNosutijumsReport.
const char* const DatePattern = "yyyy'. g. 'dd'. 'mmmm";

// The row's columns and the controls that edit them.
struct ColumnControl {
    const char* Column;
    // A pointer to member, applied to this dialog with ->*, so one table serves both the load in
    // the constructor and the store in WriteFields.
    QComboBox* TfmNosuut::*Control;
};
// A row added here is loaded and saved with no other change, provided its control is already
// created before the constructor's loop runs.
const ColumnControl Columns[] = {
    {"Diag", &TfmNosuut::cbDiagnosis},
    {"Where", &TfmNosuut::edWhere},
    {"Why", &TfmNosuut::edMotive},
    {"Insurance", &TfmNosuut::cbInsurance},
};

} // namespace

const TDocumentDescriptor TfmNosuut::Document = {
    "fmNosuut",
    "Nosūtījums",
    TRecordDialog::Nosutijums,
    "nosutijums",
    "Nosnr",
    "Dat",
    false,
    "Atcelt",
    nullptr,
};

TfmNosuut::TfmNosuut(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    cbDiagnosis = AddSuggestionCombo("cbDiagnosis", QString::fromUtf8(CaptionDiagnosis));
    edWhere = AddSuggestionCombo("edWhere", QString::fromUtf8(CaptionWhere));
    edMotive = AddSuggestionCombo("edMotive", QString::fromUtf8(CaptionMotive));
    cbInsurance = AddSuggestionCombo("cbInsurance", QString::fromUtf8(CaptionInsurance));

    // The current patient's id, used to fill the diagnosis suggestions.
    const int pacid = CurrentPacid();
    FillPatientDiagnoses(cbDiagnosis, pacid, Connection());
    // The place and reason lists offer earlier values of the Where and Why columns of the
    // nosutijums table, up to SuggestionCount of each.
    FillFrequentValues(edWhere, QStringLiteral("nosutijums"), QStringLiteral("Where"), SuggestionCount, 0,
        Connection());
    FillFrequentValues(edMotive, QStringLiteral("nosutijums"), QStringLiteral("Why"), SuggestionCount, 0, Connection());
    FillInsuranceChoices(cbInsurance, Patient());

    // A new referral has no stored values, so its edit texts stay as the fills left them.
    if (!isNew) {
        const TOEDataSet* dataSet = DataSet();
        // setEditText puts the stored text in the combo's edit field even when no list item
        // matches it.
        for (const ColumnControl& c : Columns)
            (this->*c.Control)->setEditText(dataSet->FieldByName(QLatin1String(c.Column))->AsString());
    }
}

void TfmNosuut::WriteFields(TOEDataSet* dataSet)
{
    // Each control's current text, typed or picked, goes back to its column; only the columns
    // named in Columns are written.
    for (const ColumnControl& c : Columns)
        dataSet->FieldByName(QLatin1String(c.Column))->SetValue((this->*c.Control)->currentText());
}

TNosutijumsTexts TfmNosuut::Texts() const
{
    // The order follows TNosutijumsTexts: diagnosis, place, reason, insurer, then the date from
    // DocumentDate.
    return {cbDiagnosis->currentText(), edWhere->currentText(), edMotive->currentText(), cbInsurance->currentText(),
        DocumentDate()};
}

bool TfmNosuut::PrintDocument(bool print)
{
    // Taken once and captured by reference, so the form is filled from the controls as they stood
    // when printing began.
    const TNosutijumsTexts texts = Texts();
    return DocumentPrintFlow<TqrNosutijums>(print, this,
        [&](TqrNosutijums& form) { FillNosutijumsReport(form, Patient(), texts); });
}

void FillNosutijumsReport(TqrNosutijums& form, const PatientFieldReader& patient, TNosutijumsTexts texts)
{
    // The name and code are printed twice, in the main pair of labels and again in the second
    // pair.
    FillPatientNameAndCode(patient, form.qrlName, form.qrlSocsec);
    FillPatientNameAndCode(patient, form.qrlNextName, form.qrlNextSocsec);
    // One line each; what does not fit is not printed.
    FlowTextToLabel(texts.Insurance, form.qrlInsurance);
    QString address = PatientAddressLine(patient);
    FlowTextToLabel(address, form.qrlAddress);
    FlowTextToLabel(texts.Diagnosis, form.qrlDiagnosis);
    FlowTextToLabel(texts.Where, form.qrlWhere);
    // The reason's first line beside its caption, the rest below it.
    FlowTextToLabel(texts.Motive, form.qrlMotive);
    ContinueBelow(texts.Motive, form.qrlMotive, form.qrmMotive);

    // A long speciality is cut at a whole word; the doctor's name is cut at
    // the edge, so that the surname is not lost whole.
    FillDoctorBlock(form.qrlDocSpec, form.qrlDoctor, form.qrlDocSocsec);
    form.qrlDate->setCaption(FormatDateLv(texts.Date, QLatin1String(DatePattern)));
}

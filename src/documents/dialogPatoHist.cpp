/*
 * Builds the pathohistology referral dialog, stores its row and prints it. The constructor lays
 * out five controls, fills the diagnosis suggestions and takes the department from the current
 * print settings; for an existing row it loads the count, the clinical data, the diagnosis and the
 * optional operation date. WriteFields writes those columns back and stamps Izmdattim only while
 * StoredSendingTime finds no time. Texts gathers the controls with the stored sending time, or the
 * current time when none is stored yet, and FillPatoHistReport lays them and the patient's row
 * into the form.
 */
#include "documents/dialogPatoHist.h"

#include "core/common/FunkcLists.h"
#include "core/data/PatientAge.h"
#include "core/print/DateWords.h"
#include "documents/DocumentFields.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repPatoHist.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace PatoHistTexts {

const char* const Nodala = "Nodaļa";
const char* const OpDate = "Operācijas datums";
const char* const Count = "Materiāla marķējums, objektu skaits";
const char* const Dati = "Klīniskie dati";
const char* const Diagnosis = "Klīniskā diagnoze";
// The sending time is printed in words with its clock time; the operation date in figures.
const char* const SentPattern = "yyyy'. g. 'dd'. 'mmmm'  plkst. 'hh':'nn";
const char* const OpDatePattern = "dd'.'mm'.'yyyy";

} // namespace PatoHistTexts

const TDocumentDescriptor TfmDialogPatoHist::Document = {
    "fmDialogPatoHist",
    "Nosūtījums patologhistoloģiskai izmeklēšanai",
    TRecordDialog::PatoHist,
    "patohist",
    "Phnr",
    "Dat",
    false,
    "Atcelt",
    nullptr,
};

TfmDialogPatoHist::TfmDialogPatoHist(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace PatoHistTexts;
    edNodala = AddLineEdit("edNodala", lv(Nodala));
    dtp1 = AddDatePicker("dtp1", lv(OpDate), true);
    dtp1->setDateFormat(dfLong);
    edCount = AddLineEdit("edCount", lv(Count));
    meDati = AddMemo("meDati", lv(Dati), 5);
    edDiagnosis = AddSuggestionCombo("edDiagnosis", lv(Diagnosis));

    FillPatientDiagnoses(edDiagnosis, CurrentPacid(), Connection());
    // The department is the doctor's of today, also on an old referral.
    edNodala->setText(CurrentPrintSettings().doctorDepartment);
    if (isNew) {
        // A new referral proposes today as the operation date.
        dtp1->setDate(QDate::currentDate());
        dtp1->setChecked(true);
        // A new row has nothing stored to load.
        return;
    }
    const TOEDataSet* row = DataSet();
    edCount->setText(row->FieldByName(QStringLiteral("Objcount"))->AsString());
    meDati->setPlainText(row->FieldByName(QStringLiteral("Dati"))->AsString());
    edDiagnosis->setEditText(row->FieldByName(QStringLiteral("Diagnosis"))->AsString());
    // Opdat is shown through ShowOptionalDate, the counterpart of OptionalDate in WriteFields.
    ShowOptionalDate(dtp1, row->FieldByName(QStringLiteral("Opdat")));
}

// Returns an invalid QDateTime when there is no dataset, the dataset is not active, it has no
// Izmdattim field, or the field is null. FindField is used instead of FieldByName, so a missing
// column counts as not yet sent.
QDateTime TfmDialogPatoHist::StoredSendingTime() const
{
    const TOEDataSet* row = DataSet();
    const TField* sent = row && row->Active() ? row->FindField(QStringLiteral("Izmdattim")) : nullptr;
    return sent && !sent->IsNull() ? sent->AsDateTime() : QDateTime();
}

void TfmDialogPatoHist::WriteFields(TOEDataSet* dataSet)
{
    dataSet->FieldByName(QStringLiteral("Opdat"))->SetValue(OptionalDate(dtp1));
    dataSet->FieldByName(QStringLiteral("Objcount"))->SetValue(edCount->text());
    dataSet->FieldByName(QStringLiteral("Dati"))->SetValue(meDati->toPlainText());
    dataSet->FieldByName(QStringLiteral("Diagnosis"))->SetValue(edDiagnosis->currentText());
    // The material leaves with the first save; a stored time stays.
    if (!StoredSendingTime().isValid()) {
        const QDateTime now = QDateTime::currentDateTime();
        // Milliseconds are dropped, so 10:15:30.750 is stored as 10:15:30.000.
        dataSet->FieldByName(QStringLiteral("Izmdattim"))->SetAsDateTime(now.addMSecs(-now.time().msec()));
    }
}

TPatoHistTexts TfmDialogPatoHist::Texts() const
{
    const QDateTime stored = StoredSendingTime();
    // An unsaved referral prints the current time as sent; after the first save, the stored stamp
    // is printed.
    return {edNodala->text(), dtp1->Date(), dtp1->Checked(), edCount->text(), meDati->toPlainText(),
        edDiagnosis->currentText(), stored.isValid() ? stored : QDateTime::currentDateTime(), QDate::currentDate()};
}

bool TfmDialogPatoHist::PrintDocument(bool print)
{
    const TPatoHistTexts texts = Texts();
    return DocumentPrintFlow<TqrPatoHist>(print, this,
        [&](TqrPatoHist& form) { FillPatoHistReport(form, Patient(), texts); });
}

void FillPatoHistReport(TqrPatoHist& form, const PatientFieldReader& patient, TPatoHistTexts texts)
{
    using namespace PatoHistTexts;
    form.qrlSent->setCaption(FormatDateTimeLv(texts.Sent, QLatin1String(SentPattern)));
    FlowTextToLabel(texts.Nodala, form.qrlNodala);
    FillPatientNameAndCode(patient, form.qrlName, form.qrlSocsec);
    form.qrlSex->setCaption(PatientFieldText(patient, "Sex"));
    form.qrlAge->setCaption(PatientAgeText(PatientBirthDate(patient), texts.PrintedOn));
    // Without a checked operation date the label is emptied instead of showing the picker's date.
    form.qrlOpDate->setCaption(texts.HasOpDate ? FormatDateLv(texts.OpDate, QLatin1String(OpDatePattern)) : QString());
    FlowTextToLabel(texts.Count, form.qrlCount);
    // texts.Dati is passed to each line in turn; texts is a copy, so nothing done to it here
    // reaches the caller's snapshot.
    for (QrLabel* line : form.qrlDati)
        FlowTextToLabel(texts.Dati, line);
    for (QrLabel* line : form.qrlDiagnosis)
        FlowTextToLabel(texts.Diagnosis, line);
    // The doctor's surname and code come from the current print settings, not from the row.
    const PrintSettings doctor = CurrentPrintSettings();
    form.qrlDocLast->setCaption(doctor.doctorLast);
    // The code is printed after the prefix "1-": a stored 12345 prints as 1-12345.
    form.qrlDocSocsec->setCaption(QStringLiteral("1-") + doctor.doctorSocsec);
}

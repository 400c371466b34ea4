/*
 * Builds and runs the discharge-extract dialog, stores it in its row and prints it on the
 * TqrIzraksts form. The constructor adds the controls in tab order, offers frequent office names
 * and the patient's insurance choices, then loads the stored row unless the extract is new. The
 * Dates table pairs each date picker with its column, so loading and WriteFields both loop over
 * it. A ticked picker means the date is given; an unticked one is stored as null and printed
 * blank. Printing takes a TIzrakstsTexts snapshot from Texts() and passes it to
 * FillIzrakstsReport.
 */
#include "documents/dialogIzraksts.h"

#include "core/common/FunkcLists.h"
#include "core/options/ShortDateFormat.h"
#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repIzraksts.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace IzrakstsTexts {

const char* const Office = "Iestādes nosaukums un adrese, kam domāts izraksts";
const char* const Saslimshana = "Saslimšana";
const char* const StacNosuut = "Nosūtīts uz stacionāru";
const char* const StacIest = "Iestāšanās stacionārā";
const char* const StacIzst = "Izrakstīšanās no stacionāra";
const char* const Diagnosis = "Pilna diagnoze (pamatslimība, blakusslimības, komplikācijas)";
const char* const Description
    = "Īsa anamnēze, diagnostiskie izmeklējumi, slimības gaita, pielietotā ārstēšana, slimnieka veselības "
      "stāvoklis pie nosūtīšanas uz stacionāru un izrakstot no tā";
const char* const Instruction = "Ārstnieciskie un darba režīma norādījumi";
const char* const Insurance = "Apdrošinātājs";
// The most entries offered in the office combo.
constexpr int SuggestionCount = 15;
const char* const DatePattern = "yyyy'. g. 'dd'. 'mmmmm";
const char* const FiguresPattern = "dd'.'mm'.'yyyy";

// The pickers and the columns of their dates, in tab order.
struct DateColumn {
    TMyDateTimePicker* TfmIzraksts::*Picker;
    const char* Column;
};
// Each entry holds a pointer to a dialog member together with its column. The constructor's loops
// and WriteFields walk this array in order, so a new date needs only its picker member and one
// entry here.
const DateColumn Dates[] = {
    {&TfmIzraksts::dtpSaslimshana, "Datsasl"},
    {&TfmIzraksts::dtpStacNosuut, "Datnosut"},
    {&TfmIzraksts::dtpStacIest, "Datiest"},
    {&TfmIzraksts::dtpStacIzst, "Datizr"},
};

// A memo's whole text without the blanks and line breaks around it.
QString trimmedMemo(const QPlainTextEdit* memo)
{
    return memo->toPlainText().trimmed();
}

TIzrakstsDate pickerDate(const TMyDateTimePicker* picker)
{
    return {picker->Date(), picker->Checked()};
}

// If the label is null, nothing is done. A date that is not given prints as a single space, and a
// given one prints in FiguresPattern.
void putDate(const TIzrakstsDate& date, QrLabel* label)
{
    if (label)
        label->setCaption(date.Given ? FormatDateLv(date.Date, QLatin1String(FiguresPattern)) : QStringLiteral(" "));
}

} // namespace IzrakstsTexts

const TDocumentDescriptor TfmIzraksts::Document = {
    "fmIzraksts",
    "Izraksts",
    TRecordDialog::Izraksts,
    "izraksts",
    "Izrnr",
    "Dat",
    true,
    "Atcelt",
    &IzrakstsDialogActive,
};

TfmIzraksts::TfmIzraksts(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace IzrakstsTexts;
    // The Add calls run in tab order and create the members that the table and the loops below
    // use.
    edOffice = AddSuggestionCombo("edOffice", lv(Office));
    dtpSaslimshana = AddDatePicker("dtpSaslimshana", lv(Saslimshana), true);
    dtpStacNosuut = AddDatePicker("dtpStacNosuut", lv(StacNosuut), true);
    dtpStacIest = AddDatePicker("dtpStacIest", lv(StacIest), true);
    dtpStacIzst = AddDatePicker("dtpStacIzst", lv(StacIzst), true);
    edDiagnosis = AddMemo("edDiagnosis", lv(Diagnosis));
    edDescription = AddMemo("edDescription", lv(Description), 5);
    edInstruction = AddMemo("edInstruction", lv(Instruction));
    cbInsurance = AddSuggestionCombo("cbInsurance", lv(Insurance));

    // Office suggestions come from the Where column of stored extracts, at most SuggestionCount of
    // them.
    FillFrequentValues(edOffice, QStringLiteral("izraksts"), QStringLiteral("Where"), SuggestionCount, 0, Connection());
    FillInsuranceChoices(cbInsurance, Patient());
    // The pickers show the user's list date format.
    const QString format = ShortDateFormat();
    const QDate today = QDate::currentDate();
    // Every picker starts on today and unticked, so a new extract has no dates given. The list
    // date format is applied only when one is set; otherwise each picker keeps its own format.
    for (const DateColumn& d : Dates) {
        TMyDateTimePicker* picker = this->*d.Picker;
        if (!format.isEmpty())
            picker->setFormat(format);
        picker->setDate(today);
        picker->setChecked(false);
    }
    if (isNew)
        return;
    const TOEDataSet* row = DataSet();
    auto column = [row](const char* name) { return row->FieldByName(QLatin1String(name)); };
    edOffice->setEditText(column("Where")->AsString());
    edDiagnosis->setPlainText(column("Diag")->AsString());
    edDescription->setPlainText(column("Apraksts")->AsString());
    edInstruction->setPlainText(column("Noraad")->AsString());
    cbInsurance->setEditText(column("Insurance")->AsString());
    for (const DateColumn& d : Dates) {
        const TField* field = column(d.Column);
        // A null or invalid stored date leaves its picker on today and unticked, so saving again
        // writes null back for it.
        const bool given = !field->IsNull() && field->AsDateTime().isValid();
        (this->*d.Picker)->setDate(given ? field->AsDateTime().date() : today);
        (this->*d.Picker)->setChecked(given);
    }
}

void TfmIzraksts::WriteFields(TOEDataSet* dataSet)
{
    using namespace IzrakstsTexts;
    auto set = [dataSet](const char* column, const QVariant& value) {
        dataSet->FieldByName(QLatin1String(column))->SetValue(value);
    };
    set("Where", edOffice->currentText());
    // A ticked picker writes its date; an unticked one writes null, whatever date it shows.
    for (const DateColumn& d : Dates) {
        const TMyDateTimePicker* picker = this->*d.Picker;
        set(d.Column, picker->Checked() ? QVariant(picker->Date()) : QVariant());
    }
    set("Diag", trimmedMemo(edDiagnosis));
    set("Apraksts", trimmedMemo(edDescription));
    set("Noraad", trimmedMemo(edInstruction));
    set("Insurance", cbInsurance->currentText());
}

TIzrakstsTexts TfmIzraksts::Texts() const
{
    using namespace IzrakstsTexts;
    return {edOffice->currentText(), pickerDate(dtpSaslimshana), pickerDate(dtpStacNosuut), pickerDate(dtpStacIest),
        pickerDate(dtpStacIzst), edDiagnosis->toPlainText(), edDescription->toPlainText(), edInstruction->toPlainText(),
        DocumentDate()};
}

bool TfmIzraksts::PrintDocument(bool print)
{
    const TIzrakstsTexts texts = Texts();
    return DocumentPrintFlow<TqrIzraksts>(print, this,
        [&](TqrIzraksts& form) { FillIzrakstsReport(form, Patient(), texts); });
}

void FillIzrakstsReport(TqrIzraksts& form, const PatientFieldReader& patient, const TIzrakstsTexts& texts)
{
    using namespace IzrakstsTexts;
    SetMemoText(texts.Office, form.qrmOffice);
    FillPatientNameAndCode(patient, form.qrlName, form.qrlSocsec);
    FillPatientNameAndCode(patient, form.qrlNextName, form.qrlNextSocsec);
    QString address = PatientAddressLine(patient);
    FlowTextToLabel(address, form.qrlAddress);
    QString work = PatientFieldText(patient, "Emp");
    // The occupation is appended only when it is not blank: an employer "Skola" with occupation
    // "skolotāja" prints "Skola, skolotāja", while a blank occupation leaves just "Skola".
    if (const QString occupation = PatientFieldText(patient, "Occup"); !occupation.trimmed().isEmpty())
        work += QStringLiteral(", ") + occupation;
    FlowTextToLabel(work, form.qrlWork);
    putDate(texts.Saslimshana, form.qrlSaslimshana);
    putDate(texts.StacNosuut, form.qrlStacNosuut);
    putDate(texts.StacIest, form.qrlStacIest);
    putDate(texts.StacIzst, form.qrlStacIzst);
    SetMemoText(texts.Diagnosis, form.qrmDiagnosis);
    SetMemoText(texts.Description, form.qrmDescription);
    SetMemoText(texts.Instruction, form.qrmInstruction);

    // The doctor's code goes into qrlDocSocsec; the first label of the block is left null.
    FillDoctorBlock(nullptr, form.qrlDoctor, form.qrlDocSocsec);
    form.qrlDate->setCaption(FormatDateLv(texts.Date, QLatin1String(DatePattern)));
}

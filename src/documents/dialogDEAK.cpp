/*
 * Builds and runs the dialog for the referral to the commission of health and working-ability
 * experts: it stores the referral in its row and prints it on the TqrDEAK form. The constructor
 * builds the grid of captioned controls, fills the diagnosis and complication combos from the
 * patient's earlier records, then shows the stored row unless the referral is new. On saving,
 * CheckInput refuses a days count too large for the column, and WriteFields writes every control
 * into the row. Printing takes a TDEAKTexts snapshot from Texts() and hands it to FillDEAKReport,
 * which also reads the patient's fields and fills the doctor block.
 */
#include "documents/dialogDEAK.h"

#include "core/common/FunkcLists.h"
#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repDEAK.h"
#include "platform/text/Utf8Text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

namespace DEAKTexts {

const char* const ProfMaina = "Profesijas vai darba apstākļu maiņa pēdējā gada laikā";
const char* const Grupa = "Grupa";
const QStringList Groups{QString(), QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")};
const char* const ArsteshanaA = "Veiktā ārstēšana, rehabilitācija, ārstēšanas rezultāti: - ambulatori";
const char* const ArsteshanaS = " -stacionārā";
const char* const Nespeja = "Pārejošas darbnespējas pēdējo 12-24 mēnešu laikā slimības diagnoze";
const char* const NespejaDays = "Dienas";
const char* const Slimibas = "Pamatslimības anamnēze, norise";
const char* const Stavoklis = "Ārstējošā ģimenes ārsta objektīvās apskates dati";
const char* const SpecApskate = "Speciālistu objektīvās apskates dati un slēdziens";
const char* const Rentg = "Diagnostiskās radioloģijas un funkcionālo izmeklējumu rezultāti";
const char* const Lab = "Klīnisko analīžu rezultāti";
const char* const DiagPam = "Pamatdiagnoze, nosūtot uz VDEĀK:";
const char* const DiagKompl = "Sarežģījumi";
const char* const DiagBlakus = "Blakusdiagnoze";
const char* const Pamats = "Pamats nosūtīšanai uz VDEĀK";
const char* const DaysTooLarge = "Dienas: ievadiet skaitli no 0 līdz %1.";
const char* const DatePattern = "yyyy'. g. 'dd'. 'mmmmm";

} // namespace DEAKTexts

// The list is built once, on the first call, and kept. A referral stores the position of its
// ground in `Why`, not the text, so reordering or inserting entries changes what rows already
// saved will show.
const QStringList& DEAKGrounds()
{
    static const QStringList grounds{
        QStringLiteral("invaliditātes pazīmes (pirmreizēji sūtot)"),
        QStringLiteral("atkārtota pārbaude"),
        QStringLiteral("pirmstermiņa atkārtota pārbaude"),
        QStringLiteral("invaliditātes cēloņa maiņa"),
        QStringLiteral("konsultācija"),
        QStringLiteral(
            "speciāli pielāgota vieglā automabīļa iegāde un pabalsta transporta izdevumu kompensēšanai saņemšana"),
        QStringLiteral("naturalizācijas procedūras uzsākšana Latvijas pilsonības iegūšanai"),
        QStringLiteral("ieteikumi pārkvalifikācijai vai citas profesijas apguvei"),
    };
    return grounds;
}

// Examples: " 42 " gives the value 42 and no refusal; "", "abc" and "-3" all give an empty value
// and no refusal, so the row stores null; "3000000000" fits a qint64 but not an int, so it is
// refused. A number beyond qint64 makes toLongLong fail, so it is stored as null rather than
// refused.
TDEAKDays ParseDEAKDays(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qint64 days = trimmed.toLongLong(&ok);
    // An empty TDEAKDays has a null QVariant and an empty Refusal, which CheckInput lets through.
    if (!ok || days < 0)
        return {};
    // The message names the largest int, so the user sees the exact upper bound.
    if (days > std::numeric_limits<int>::max())
        return {QVariant(), lv(DEAKTexts::DaysTooLarge).arg(std::numeric_limits<int>::max())};
    return {QVariant(int(days)), QString()};
}

const TDocumentDescriptor TfmDlgDEAK::Document = {
    "fmDlgDEAK",
    "Nosūtījums uz DEĀK",
    TRecordDialog::DEAK,
    "deak",
    nullptr,
    "Dat",
    true,
    "Atcelt",
    &DEAKDialogActive,
};

// BuildPanel has to run first because it creates the combos that the Fill calls load. ShowRow runs
// last, so the stored texts go into combos that already hold their suggestions.
TfmDlgDEAK::TfmDlgDEAK(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    AddWidgetRow(BuildPanel());
    const int pacid = CurrentPacid();
    FillPatientDiagnoses(cbDiagPam, pacid, Connection());
    FillPatientDiagnoses(edNespeja, pacid, Connection());
    // The secondary-diagnosis and complication combos offer the distinct values from the patient's
    // "checkup" rows, taken from the BlakusDiag and Komplik columns respectively.
    FillDistinctPatientValues(edDiagBlakus, QStringLiteral("checkup"), QStringLiteral("BlakusDiag"), pacid,
        Connection());
    FillDistinctPatientValues(edDiagKompl, QStringLiteral("checkup"), QStringLiteral("Komplik"), pacid, Connection());
    ShowRow();
}

QWidget* TfmDlgDEAK::BuildPanel()
{
    using namespace DEAKTexts;
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int cell = 0;
    // Two controls a row, each under its caption, in tab order.
    auto place = [&](const char* caption, QWidget* control) {
        const int row = (cell / 2) * 2;
        const int column = cell % 2;
        auto* label = new QLabel(lv(caption), panel);
        label->setBuddy(control);
        grid->addWidget(label, row, column);
        grid->addWidget(control, row + 1, column);
        ++cell;
        return control;
    };
    auto line = [&](const char* name, const char* caption) {
        // place returns the same control it was given, so the cast only gives back the type that
        // the Make function created.
        return static_cast<QLineEdit*>(place(caption, MakeLineEdit(panel, name)));
    };
    auto memo = [&](const char* name, const char* caption) {
        return static_cast<QPlainTextEdit*>(place(caption, MakeMemo(panel, name, 3, 50)));
    };
    auto suggestions = [&](const char* name, const char* caption) {
        return static_cast<QComboBox*>(place(caption, MakeSuggestionCombo(panel, name, 30)));
    };
    auto list = [&](const char* name, const char* caption, const QStringList& items) {
        return static_cast<QComboBox*>(place(caption, MakeChoiceList(panel, name, items)));
    };
    // The order of these calls fixes each control's grid cell and the tab order. edProfMaina takes
    // cell 0, cbGrupa takes cell 1, and edArsteshanaA opens the second pair of rows.
    edProfMaina = line("edProfMaina", ProfMaina);
    cbGrupa = list("cbGrupa", Grupa, Groups);
    edArsteshanaA = memo("edArsteshanaA", ArsteshanaA);
    edArsteshanaS = memo("edArsteshanaS", ArsteshanaS);
    edNespeja = suggestions("edNespeja", Nespeja);
    edNespejaDays = line("edNespejaDays", NespejaDays);
    LeaveOutOfHotKeys(edNespejaDays);
    edSlimibas = memo("edSlimibas", Slimibas);
    edStavoklis = memo("edStavoklis", Stavoklis);
    edSpecApskate = memo("edSpecApskate", SpecApskate);
    edRentg = memo("edRentg", Rentg);
    edLab = memo("edLab", Lab);
    cbDiagPam = suggestions("cbDiagPam", DiagPam);
    edDiagKompl = suggestions("edDiagKompl", DiagKompl);
    edDiagBlakus = suggestions("edDiagBlakus", DiagBlakus);
    cbPamats = list("cbPamats", Pamats, DEAKGrounds());
    return panel;
}

void TfmDlgDEAK::ShowRow()
{
    // Both lists start at their first entry, so a new referral shows the blank group from Groups
    // and the first ground. A stored row then overrides them.
    cbGrupa->setCurrentIndex(0);
    cbPamats->setCurrentIndex(0);
    if (IsNew)
        return;
    const TOEDataSet* row = DataSet();
    auto column = [row](const char* name) { return row->FieldByName(QLatin1String(name)); };
    edSlimibas->setPlainText(column("History")->AsString());
    edProfMaina->setText(column("Profchange")->AsString());
    edStavoklis->setPlainText(column("Stavoklis")->AsString());
    edRentg->setPlainText(column("Rengens")->AsString());
    edLab->setPlainText(column("Lab")->AsString());
    cbDiagPam->setEditText(column("Pamatsl")->AsString());
    edDiagBlakus->setEditText(column("Blakussl")->AsString());
    edDiagKompl->setEditText(column("Komplik")->AsString());
    // A stored index outside the list is pulled to its nearest end. With Groups' four entries, a
    // Grupa of 7 shows "III" and -1 shows the blank entry; `Why` is limited in the same way by the
    // number of grounds.
    cbGrupa->setCurrentIndex(std::clamp(column("Grupa")->AsInteger(), 0, int(cbGrupa->count()) - 1));
    cbPamats->setCurrentIndex(std::clamp(column("Why")->AsInteger(), 0, int(cbPamats->count()) - 1));
    edSpecApskate->setPlainText(column("SpecApskate")->AsString());
    edArsteshanaA->setPlainText(column("ArstesanaA")->AsString());
    edArsteshanaS->setPlainText(column("ArstesanaS")->AsString());
    edNespeja->setEditText(column("Nespeja")->AsString());
    const TField* days = column("NespejaDays");
    // A null column shows an empty field, which writes back as null again.
    edNespejaDays->setText(days->IsNull() ? QString() : QString::number(days->AsInteger()));
}

TInputRefusal TfmDlgDEAK::CheckInput(bool saving)
{
    // When not saving, no text is refused here, whatever it holds.
    const TDEAKDays days = ParseDEAKDays(edNespejaDays->text());
    // The form prints the days as typed; only the row needs a number it can hold.
    if (saving && !days.Refusal.isEmpty())
        return {days.Refusal, edNespejaDays};
    return {};
}

// Memo and combo texts are stored as they stand, without trimming. Grupa and Why store list
// positions rather than texts. NespejaDays is parsed again, so blank, non-numeric, negative or
// too-large input is written as null.
void TfmDlgDEAK::WriteFields(TOEDataSet* dataSet)
{
    auto set = [dataSet](const char* column, const QVariant& value) {
        dataSet->FieldByName(QLatin1String(column))->SetValue(value);
    };
    set("History", edSlimibas->toPlainText());
    set("Profchange", edProfMaina->text());
    set("Stavoklis", edStavoklis->toPlainText());
    set("Rengens", edRentg->toPlainText());
    set("Lab", edLab->toPlainText());
    set("Pamatsl", cbDiagPam->currentText());
    set("Blakussl", edDiagBlakus->currentText());
    set("Komplik", edDiagKompl->currentText());
    set("Grupa", cbGrupa->currentIndex());
    set("Why", cbPamats->currentIndex());
    set("SpecApskate", edSpecApskate->toPlainText());
    set("ArstesanaA", edArsteshanaA->toPlainText());
    set("ArstesanaS", edArsteshanaS->toPlainText());
    set("Nespeja", edNespeja->currentText());
    set("NespejaDays", ParseDEAKDays(edNespejaDays->text()).Value);
}

TDEAKTexts TfmDlgDEAK::Texts() const
{
    // The values follow the order of TDEAKTexts' fields, because the braces fill the struct by
    // position; a field added to the struct needs its value at the same place here. Days is passed
    // as typed, not parsed.
    return {edProfMaina->text(), cbGrupa->currentText(), edSlimibas->toPlainText(), edArsteshanaA->toPlainText(),
        edArsteshanaS->toPlainText(), edNespejaDays->text(), edNespeja->currentText(), edStavoklis->toPlainText(),
        edSpecApskate->toPlainText(), edRentg->toPlainText(), edLab->toPlainText(), cbDiagPam->currentText(),
        edDiagKompl->currentText(), edDiagBlakus->currentText(), cbPamats->currentText(), DocumentDate()};
}

bool TfmDlgDEAK::PrintDocument(bool print)
{
    // The texts are read once, before DocumentPrintFlow, and the fill lambda uses that snapshot.
    const TDEAKTexts texts = Texts();
    return DocumentPrintFlow<TqrDEAK>(print, this, [&](TqrDEAK& form) { FillDEAKReport(form, Patient(), texts); });
}

// The form reads only the given texts, the patient reader and the doctor block, not the dialog.
void FillDEAKReport(TqrDEAK& form, const PatientFieldReader& patient, TDEAKTexts texts)
{
    // The patient's name and code go into two places on the form: qrlName/qrlSocsec and
    // qrlNextName/qrlNextSocsec.
    FillPatientNameAndCode(patient, form.qrlName, form.qrlSocsec);
    FillPatientNameAndCode(patient, form.qrlNextName, form.qrlNextSocsec);
    QString address = PatientAddressLine(patient);
    FlowTextToLabel(address, form.qrlAddress);
    QString work = PatientFieldText(patient, "Emp");
    FlowTextToLabel(work, form.qrlWork);
    QString occupation = PatientFieldText(patient, "Occup");
    FlowTextToLabel(occupation, form.qrlOccupation);
    form.qrlGrupa->setCaption(texts.Grupa);
    FlowTextToLabel(texts.Days, form.qrlDays);
    FlowTextToLabel(texts.Nespeja, form.qrlNespeja);
    // items[i] is printed into form.Items[i], so this order must follow the form's item order.
    // Each item first goes into its Line label; ContinueBelow then works with the same string
    // variable and the item's More label.
    QString items[TqrDEAK::LongItems] = {texts.ProfChange, texts.History, texts.TreatedOut, texts.TreatedIn,
        texts.Stavoklis, texts.SpecApskate, texts.Rentg, texts.Lab, texts.DiagPam, texts.DiagKompl, texts.DiagBlakus};
    for (int i = 0; i < TqrDEAK::LongItems; ++i) {
        FlowTextToLabel(items[i], form.Items[size_t(i)].Line);
        ContinueBelow(items[i], form.Items[size_t(i)].Line, form.Items[size_t(i)].More);
    }
    // The ground, the referral date in DatePattern, and the doctor label come last;
    // FillDoctorBlock gets nullptr for its other two labels.
    SetMemoText(texts.Ground, form.qrmPamats);
    form.qrlDate->setCaption(FormatDateLv(texts.Date, QString::fromLatin1(DEAKTexts::DatePattern)));
    FillDoctorBlock(nullptr, form.qrlDoctor, nullptr);
}

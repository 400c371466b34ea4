/*
 * Builds and runs the cytology referral dialog. A new referral gets the next number and is
 * prefilled from the previous referral's laboratory answer; a stored referral is read back from
 * its citolog row. BuildControls runs first, because the suggestion fill and both Show methods
 * write into the widgets it creates, and they overwrite its fixed defaults. When saving,
 * CheckInput refuses number fields whose text is not a whole number. AssignNumber and WriteFields
 * then write the controls to the data set, packing check boxes into bit masks. Texts gathers the
 * same controls as printable captions for FillCitologReport.
 */
#include "documents/dialogCitolog.h"

#include "core/common/FunkcLists.h"
#include "documents/CitologRules.h"
#include "documents/DocumentFields.h"
#include "documents/reports/repCitolog.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace CitologTexts {

const char* const Number = "Nr.";
const char* const ReferralGroup = " Nosūtījums dotajā gadā ";
const char* const PreparationGroup = " Preperāti ";
const char* const MaterialGroup = " Nosūtītais materiāls no ";
const char* const RiskGroup = " Materiāls, kas iegūts no dzemdes dobuma ";
const char* const MenstruationGroup = " Menstruālā funkcija izmeklēšanas laikā ";
const char* const LastMenstruation = "pēdējā menstruācija";
const char* const Cycle = "menstruālais cikls";
const char* const CycleDisorders = "menstruālā cikla traucējumi";
const char* const Menopause = "menopauze no";
const char* const PreviousGroup = " Iepriekšējā citoloģiskā un histoloģiskā izmeklēšana ";
const char* const PreviousNumber = "Nr.";
const char* const PreviousDate = "datums";
const char* const PreviousResult = "rezultāti";
const char* const Anamnesis = " Īsa ginekoloģiskā anamnēze ";
const char* const Diagnosis = "Ginekoloģiskās saslimšanas diagnoze";
const char* const BreastGroup = " Piena dziedzeru izmeklēšana ";
const char* const LeftBreast = "kreisā dziedzera izmaiņas";
const char* const RightBreast = "labā dziedzera izmaiņas";
const char* const AuthorGroup = " Materiālu sagatavoja ";
const char* const NotWhole = "Laukā \"%1\" jāieraksta vesels skaitlis, kas nav mazāks par 0.";
// How many characters the short fields take.
constexpr int NumberLength = 6;
constexpr int CycleLength = 6;
constexpr int MenopauseLength = 2;
// The count passed to FillFrequentValues for the diagnosis combo's suggestions.
constexpr int DiagnosisSuggestions = 30;

template <size_t N>
QList<QCheckBox*> boxes(const std::array<QCheckBox*, N>& array)
{
    // Copies the fixed array into a QList for ShowBits and CheckedBits, which take lists.
    return QList<QCheckBox*>(array.begin(), array.end());
}

template <size_t N>
QStringList checkedCaptions(const std::array<QCheckBox*, N>& array)
{
    // Collects the captions of ticked boxes in array order; with none ticked the list is empty.
    QStringList captions;
    for (const QCheckBox* box : array)
        if (box->isChecked())
            captions.append(box->text());
    return captions;
}

QLineEdit* shortEdit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // A maxLength of zero or less keeps QLineEdit's default maximum length.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

TMyDateTimePicker* optionalPicker(QWidget* parent, const char* name)
{
    auto* picker = new TMyDateTimePicker(parent);
    picker->setObjectName(QLatin1String(name));
    // The picker's check box lets a date be left unset; the Checked state travels with the date to
    // the data set and the printout.
    picker->setShowCheckbox(true);
    picker->setDateFormat(dfLong);
    return picker;
}

// A framed group of check boxes, one under the other, named by number.
template <size_t N>
QGroupBox* checkGroup(QWidget* parent, const char* caption, const QStringList& items, const char* prefix,
    std::array<QCheckBox*, N>& array)
{
    auto* group = new QGroupBox(lv(caption), parent);
    auto* layout = new QVBoxLayout(group);
    for (size_t i = 0; i < N; ++i) {
        // QStringList::value gives an empty caption for an index past the list's end. Object names
        // are one-based, from prefix1 to prefixN.
        array[i] = new QCheckBox(items.value(int(i)), group);
        array[i]->setObjectName(QLatin1String(prefix) + QString::number(i + 1));
        layout->addWidget(array[i]);
    }
    return group;
}

QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> parts)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every part gets stretch 1, so the parts share the row's width equally unless a caller
    // changes a stretch afterwards.
    for (QWidget* part : parts)
        layout->addWidget(part, 1);
    return row;
}

} // namespace CitologTexts

const TDocumentDescriptor TfmDlgCitolog::Document = {
    "fmDlgCitolog",
    "Nosūtījums uz citoloģisko izmeklēšanu",
    TRecordDialog::Citolog,
    "citolog",
    nullptr,
    "Dat",
    false,
    "Atcelt",
    nullptr,
};

TfmDlgCitolog::TfmDlgCitolog(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    // Controls must exist before the suggestions are filled and before either Show method writes
    // into them.
    BuildControls();
    FillFrequentValues(edDiagn, QStringLiteral("checkup"), QStringLiteral("Diagnosis"),
        CitologTexts::DiagnosisSuggestions, CurrentPacid(), Connection());
    if (isNew)
        ShowNewReferral();
    else
        ShowStoredReferral();
}

void TfmDlgCitolog::BuildControls()
{
    using namespace CitologTexts;
    // The number is short: it stands beside the two choices.
    auto* number = new QWidget(this);
    auto* numberLayout = new QVBoxLayout(number);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    edNr = shortEdit(number, "edNr", NumberLength);
    // The edit is twelve average characters wide, room for the six characters it accepts plus its
    // frame.
    edNr->setMaximumWidth(edNr->fontMetrics().averageCharWidth() * 12);
    auto* numberCaption = new QLabel(lv(Number), number);
    numberCaption->setBuddy(edNr);
    numberLayout->addWidget(numberCaption);
    numberLayout->addWidget(edNr);
    numberLayout->addStretch();
    rgNosuut = new TChoiceGroup("rgNosuut", lv(ReferralGroup), CitologReferralKinds(), 2, {}, this);
    rgPreperati = new TChoiceGroup("rgPreperati", lv(PreparationGroup), CitologPreparations(), 2, {}, this);
    QWidget* first = sideBySide(this, {number, rgNosuut, rgPreperati});
    // Stretch 0 on the number column keeps it narrow, while the two choice groups split the rest
    // of the row.
    static_cast<QHBoxLayout*>(first->layout())->setStretch(0, 0);
    AddWidgetRow(first);
    AddWidgetRow(sideBySide(this,
        {checkGroup(this, MaterialGroup, CitologMaterials(), "cbNosuut", cbNosuut),
            checkGroup(this, RiskGroup, CitologRiskGroups(), "cbDobums", cbDobums)}));

    auto* menstruation = new QGroupBox(lv(MenstruationGroup), this);
    auto* menstruationForm = new QFormLayout(menstruation);
    dtpLastMen = optionalPicker(menstruation, "dtpLastMen");
    edMenCikls = shortEdit(menstruation, "edMenCikls", CycleLength);
    edMenTrauc = shortEdit(menstruation, "edMenTrauc");
    edMenopauze = shortEdit(menstruation, "edMenopauze", MenopauseLength);
    menstruationForm->addRow(lv(LastMenstruation), dtpLastMen);
    menstruationForm->addRow(lv(Cycle), edMenCikls);
    menstruationForm->addRow(lv(CycleDisorders), edMenTrauc);
    menstruationForm->addRow(lv(Menopause), edMenopauze);

    auto* previous = new QGroupBox(lv(PreviousGroup), this);
    auto* previousForm = new QFormLayout(previous);
    edLastNr = shortEdit(previous, "edLastNr", NumberLength);
    dtpLastIzm = optionalPicker(previous, "dtpLastIzm");
    edRezult = new QPlainTextEdit(previous);
    edRezult->setObjectName(QStringLiteral("edRezult"));
    edRezult->setTabChangesFocus(true);
    // The edit is three text lines high, plus a little room for the frame and margins.
    edRezult->setFixedHeight(edRezult->fontMetrics().lineSpacing() * 3 + 12);
    previousForm->addRow(lv(PreviousNumber), edLastNr);
    previousForm->addRow(lv(PreviousDate), dtpLastIzm);
    previousForm->addRow(lv(PreviousResult), edRezult);
    AddWidgetRow(sideBySide(this, {menstruation, previous}));

    edAnamn = AddLineEdit("edAnamn", lv(Anamnesis).trimmed());
    edDiagn = AddSuggestionCombo("edDiagn", lv(Diagnosis));

    auto* breast = new QGroupBox(lv(BreastGroup), this);
    auto* breastLayout = new QVBoxLayout(breast);
    cbLeftDziedz = new QCheckBox(lv(LeftBreast), breast);
    cbLeftDziedz->setObjectName(QStringLiteral("cbLeftDziedz"));
    cbRightDziedz = new QCheckBox(lv(RightBreast), breast);
    cbRightDziedz->setObjectName(QStringLiteral("cbRightDziedz"));
    breastLayout->addWidget(cbLeftDziedz);
    breastLayout->addWidget(cbRightDziedz);
    rgAuthor = new TChoiceGroup("rgAuthor", lv(AuthorGroup), CitologAuthors(), 3, {}, this);
    AddWidgetRow(sideBySide(this, {breast, rgAuthor}));

    // Every choice starts on its first item; a stored referral's values replace these afterwards.
    for (TChoiceGroup* group : {rgNosuut, rgPreperati, rgAuthor})
        group->setItemIndex(0);
    // Last menstruation starts ticked at today's date. The previous examination starts unticked,
    // and ShowNewReferral ticks it only when the earlier referral has a valid date.
    dtpLastMen->setDate(QDate::currentDate());
    dtpLastMen->setChecked(true);
    dtpLastIzm->setDate(QDate::currentDate());
    dtpLastIzm->setChecked(false);
}

void TfmDlgCitolog::ShowNewReferral()
{
    // The next number is found for today's date, not for the document's date.
    edNr->setText(QString::number(NextCitologNumber(Connection(), QDate::currentDate())));
    // The laboratory's answer to the previous referral becomes this one's
    // previous result.
    const std::optional<TPreviousCitology> previous = PreviousCitology(Connection(), CurrentPacid());
    // Without an earlier referral, the defaults from BuildControls stay as they are.
    if (!previous)
        return;
    edLastNr->setText(previous->Number);
    // An invalid earlier date leaves the picker unticked at today's date.
    if (previous->Date.isValid()) {
        dtpLastIzm->setDate(previous->Date);
        dtpLastIzm->setChecked(true);
    }
    edRezult->setPlainText(previous->Result);
    edMenCikls->setText(previous->Cycle);
    edMenopauze->setText(previous->Menopause);
    edAnamn->setText(previous->Anamnesis);
}

void TfmDlgCitolog::ShowStoredReferral()
{
    const TOEDataSet* row = DataSet();
    auto column = [row](const char* name) { return row->FieldByName(QLatin1String(name)); };
    // Null columns are shown as empty text.
    auto textOf = [&](const char* name) { return column(name)->IsNull() ? QString() : column(name)->AsString(); };
    edNr->setText(textOf("Citnr"));
    // The stored choice indexes go straight back into the groups that wrote them.
    rgNosuut->setItemIndex(column("Nosut")->AsInteger());
    rgPreperati->setItemIndex(column("Preperati")->AsInteger());
    rgAuthor->setItemIndex(column("Author")->AsInteger());
    edAnamn->setText(textOf("Anamneze"));
    edDiagn->setEditText(textOf("Diagn"));
    edMenTrauc->setText(textOf("Mentrauc"));
    edRezult->setPlainText(textOf("Lastrezult"));
    // Nosno and Dobums are masks that WriteFields builds with CheckedBits from the same boxes in
    // the same order, so ShowBits reads them back onto the matching boxes.
    ShowBits(CitologTexts::boxes(cbNosuut), column("Nosno")->AsInteger());
    ShowBits(CitologTexts::boxes(cbDobums), column("Dobums")->AsInteger());
    const int breasts = column("Dziedzizm")->AsInteger();
    // Dziedzizm packs both breast boxes into one value. Each box is ticked when its bit is set, so
    // a value holding both bits ticks both.
    cbLeftDziedz->setChecked(breasts & CitologLeftBreast);
    cbRightDziedz->setChecked(breasts & CitologRightBreast);
    ShowOptionalDate(dtpLastMen, column("Lastmendat"));
    ShowOptionalDate(dtpLastIzm, column("Lastdat"));
    edMenCikls->setText(textOf("Mencikls_d"));
    edMenopauze->setText(textOf("Menopauze"));
    edLastNr->setText(textOf("Lastnr"));
}

TInputRefusal TfmDlgCitolog::CheckInput(bool saving)
{
    // When not saving, no field is checked and anything typed is accepted.
    if (!saving)
        return {};
    using namespace CitologTexts;
    // These three edits are stored as numbers. The cycle edit is not checked here, because it is
    // stored as text.
    const std::pair<QLineEdit*, const char*> numbers[]
        = {{edNr, Number}, {edMenopauze, Menopause}, {edLastNr, PreviousNumber}};
    for (const auto& [edit, caption] : numbers) {
        const TTypedNumber typed = ReadTypedNumber(edit->text());
        // Empty fields pass. Only text that is not a valid whole number is refused, and the
        // refusal names that edit's caption and carries the edit.
        if (!typed.Empty && !typed.Valid)
            return {lv(NotWhole).arg(lv(caption)), edit};
    }
    return {};
}

void TfmDlgCitolog::AssignNumber(TOEDataSet* dataSet)
{
    // The base class's numbering runs first; Citnr is set afterwards from the typed number.
    TDocumentDialog::AssignNumber(dataSet);
    // The number stored is the one shown and printed, as it stands; two
    // referrals of a day may share one.
    dataSet->FieldByName(QStringLiteral("Citnr"))->SetValue(ReadTypedNumber(edNr->text()).Value);
}

void TfmDlgCitolog::WriteFields(TOEDataSet* dataSet)
{
    using namespace CitologTexts;
    auto set = [dataSet](const char* column, const QVariant& value) {
        dataSet->FieldByName(QLatin1String(column))->SetValue(value);
    };
    // A menopause or previous number that is empty or not a valid number is stored as null, not as
    // 0.
    auto numberOrNull = [](const QLineEdit* edit) {
        const TTypedNumber typed = ReadTypedNumber(edit->text());
        return typed.Valid ? QVariant(typed.Value) : QVariant();
    };
    set("Nosut", rgNosuut->ItemIndex());
    set("Preperati", rgPreperati->ItemIndex());
    set("Author", rgAuthor->ItemIndex());
    set("Anamneze", edAnamn->text());
    set("Diagn", edDiagn->currentText());
    set("Mentrauc", edMenTrauc->text());
    set("Lastrezult", edRezult->toPlainText());
    set("Mencikls_d", edMenCikls->text());
    set("Menopauze", numberOrNull(edMenopauze));
    set("Lastnr", numberOrNull(edLastNr));
    set("Nosno", CheckedBits(boxes(cbNosuut)));
    set("Dobums", CheckedBits(boxes(cbDobums)));
    set("Dziedzizm",
        (cbLeftDziedz->isChecked() ? CitologLeftBreast : 0) | (cbRightDziedz->isChecked() ? CitologRightBreast : 0));
    set("Lastmendat", OptionalDate(dtpLastMen));
    set("Lastdat", OptionalDate(dtpLastIzm));
}

TCitologTexts TfmDlgCitolog::Texts() const
{
    using namespace CitologTexts;
    TCitologTexts texts;
    texts.Number = edNr->text();
    // value gives an empty caption for an index outside the list, for example -1 when nothing is
    // chosen.
    texts.Referral = CitologReferralKinds().value(rgNosuut->ItemIndex());
    texts.Preparation = CitologPreparations().value(rgPreperati->ItemIndex());
    texts.Materials = checkedCaptions(cbNosuut);
    texts.RiskGroups = checkedCaptions(cbDobums);
    texts.Anamnesis = edAnamn->text();
    texts.Diagnosis = edDiagn->currentText();
    texts.LastMenstruation = dtpLastMen->Date();
    // The date is taken even when unticked; HasLastMenstruation tells whether it counts.
    texts.HasLastMenstruation = dtpLastMen->Checked();
    texts.Cycle = edMenCikls->text();
    texts.CycleDisorders = edMenTrauc->text();
    texts.Menopause = edMenopauze->text();
    texts.LeftBreast = cbLeftDziedz->isChecked();
    texts.RightBreast = cbRightDziedz->isChecked();
    texts.LastNumber = edLastNr->text();
    texts.LastDate = dtpLastIzm->Date();
    texts.HasLastDate = dtpLastIzm->Checked();
    texts.LastResult = edRezult->toPlainText();
    texts.Author = CitologAuthors().value(rgAuthor->ItemIndex());
    // Date is the document's date, while PrintedOn is today, which can differ when a stored
    // referral is reprinted.
    texts.Date = DocumentDate();
    texts.PrintedOn = QDate::currentDate();
    return texts;
}

bool TfmDlgCitolog::PrintDocument(bool print)
{
    // The texts are captured once, before the print flow, and the fill lambda uses that snapshot.
    const TCitologTexts texts = Texts();
    return DocumentPrintFlow<TqrCitolog>(print, this,
        [&](TqrCitolog& form) { FillCitologReport(form, Patient(), texts); });
}

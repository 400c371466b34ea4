/*
 * Edits one sick-leave sheet row and keeps its controls consistent with one another. BuildPanel
 * creates the controls, and ShowRow loads defaults or the stored row. The click and change
 * handlers chain: rgPageClick and rgTimeClick end in dtp1NespDayChange, which narrows the
 * from-date and then, through dtpFrom1Change, the until-date. m_stored keeps the opened row's
 * code, number, child and continuation values, so switching the type or continuation back restores
 * them. Sheet gathers the controls for checking and printing. CheckInput validates the number and
 * dates and looks for a number clash only on saving, and WriteFields writes the columns back.
 */
#include "documents/dialogLapa.h"

#include "core/common/FunkcLists.h"
#include "core/print/repfunkc.h"
#include "documents/reports/repLapaA.h"
#include "documents/reports/repLapaB.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace LapaTexts {

const char* const PrintBlank = "&Drukāt blankā";
const char* const PageCaption = " Lapas tips ";
const QStringList PageItems{QStringLiteral("Lapa A"), QStringLiteral("Lapa B")};
const char* const TimeCaption = " Reize ";
const QStringList TimeItems{QStringLiteral("Pirmreizēja"), QStringLiteral("Turpinājums #")};
const QStringList TurpTypes{QStringLiteral("A"), QStringLiteral("B")};
const char* const RegNr = "Reģ. #";
const char* const CauseCaption = " Darbnespējas cēlonis ";
const QStringList Causes{QStringLiteral("saslimšana ar tuberkulozi"), QStringLiteral("nelaimes gadījums darbā"),
    QStringLiteral("arodslimība"), QStringLiteral("cits cēlonis"), QStringLiteral("grūtniecība"),
    QStringLiteral("dzemdības"), QStringLiteral("slima bērna kopšana"), QStringLiteral("slima bērna kopšana stac."),
    QStringLiteral("ceļu sat. neg."), QStringLiteral("karantīna"), QStringLiteral("prot. vai ort."),
    QStringLiteral("rehabilitācija")};
const QList<const char*> CauseNames{"rbCause1", "rbCause2", "rbCause3", "rbCause4", "rbCause5", "rbCause6", "rbCause7",
    "rbCause8", "rbCause9", "rbCause10", "rbCause11", "rbCause12"};
const char* const WorkStartCaption = " Darba atsākšana ";
const QStringList WorkStarts{QStringLiteral("Jāstājas darbā"), QStringLiteral("Darbanespēja turpinās"),
    QStringLiteral("Tiks pagarināta")};
const QList<const char*> WorkStartNames{"rbWorkStartYes", "rbWorkStartNo", "rbWorkStartContinue"};
const char* const Child1 = "Bērna vārds un uzvārds";
const char* const Child2 = "Bērna personas kods";
const char* const DiagStart = "Sākotnējā diagnoze";
const char* const DiagEnd = "Galīgā diagnoze";
const char* const Notes = "Atzīmes par nosūtīšanu pie ārsta speciālista uz uz VDEĀK";
const char* const Issued = "Izsniegts";
const char* const FirstDay = "Pirmā darbnespējas diena";
const char* const From = "Atbrīvots no";
const char* const Until = "Atbrīvots līdz (ieskaitot)";
const char* const NumberTaken
    = "Reģ. #: %1 lapa ar numuru %2 %3. gadā jau ir saglabāta. Laukā ierakstīts nākamais brīvais numurs %4; "
      "pārbaudiet to un saglabājiet vēlreiz.";
// The index of the continuation item in TimeItems, and the value the Reize column holds for it;
// ShowRow, rgTimeClick, dtp1NespDayChange and Sheet all compare against it.
constexpr int Continuation = 1;
// The latest date a picker offers when a range has no upper limit.
const QDate NoUpperLimit(7999, 12, 31);

// Narrows the picker to the range, using NoUpperLimit when Max is invalid. It then moves the
// current date into the range with range.clamp, writing it back only when clamping changed it.
void applyRange(TMyDateTimePicker* picker, const TLapaDateRange& range)
{
    picker->Editor()->setDateRange(range.Min, range.Max.isValid() ? range.Max : NoUpperLimit);
    const QDate clamped = range.clamp(picker->Date());
    if (clamped != picker->Date())
        picker->setDate(clamped);
}

// An unchecked optional picker stands for no date, so the column gets a null value instead of the
// date the picker still shows.
QVariant dateOrNull(const TMyDateTimePicker* picker)
{
    return picker->Checked() ? QVariant(picker->Date()) : QVariant();
}

} // namespace LapaTexts

const TDocumentDescriptor TfmLapa::Document = {
    "fmLapa",
    "Darba Nespējas Lapa",
    TRecordDialog::DNL,
    "dnl",
    nullptr,
    nullptr,
    false,
    "Atcelt",
    nullptr,
};

TfmLapa::TfmLapa(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace LapaTexts;
    // BuildPanel must run first, because the connections, the diagnosis lists and ShowRow all use
    // the controls it creates.
    AddWidgetRow(BuildPanel());
    cbDiagStart = AddSuggestionCombo("cbDiagStart", lv(DiagStart));
    cbDiagEnd = AddSuggestionCombo("cbDiagEnd", lv(DiagEnd));
    edAtzimesNosut = AddLineEdit("edAtzimesNosut", lv(Notes));
    btPrintBlank = AddPrintButton("btPrintBlank", PrintBlank);

    connect(rgPage, &TChoiceGroup::itemClicked, this, [this] { rgPageClick(); });
    connect(rgTime, &TChoiceGroup::itemClicked, this, [this] { rgTimeClick(); });
    dtp1NespDay->OnChange = [this](TMyDateTimePicker*) { dtp1NespDayChange(); };
    dtpFrom1->OnChange = [this](TMyDateTimePicker*) { dtpFrom1Change(); };

    const int pacid = CurrentPacid();
    // Both diagnosis combos get the same list of the current patient's diagnoses; ShowRow then
    // puts the stored texts into their edit fields.
    FillPatientDiagnoses(cbDiagStart, pacid, Connection());
    FillPatientDiagnoses(cbDiagEnd, pacid, Connection());
    // Runs after the handlers are wired, and itself ends by calling rgPageClick and rgTimeClick,
    // so the enabled states, number and date ranges are derived from the start.
    ShowRow();
}

QWidget* TfmLapa::BuildPanel()
{
    using namespace LapaTexts;
    auto* panel = new QWidget(this);
    // A four-row grid: type and continuation on row 0; the dates on row 1 beside the causes, which
    // span rows 1 and 2; the work-start group on row 2; the child's fields across both columns on
    // row 3.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    rgPage = new TChoiceGroup("rgPage", lv(PageCaption), PageItems, 2, {}, panel);
    grid->addWidget(rgPage, 0, 0);

    rgTime = new TChoiceGroup("rgTime", lv(TimeCaption), TimeItems, 2, {}, panel);
    edTurpNr = MakeLineEdit(rgTime, "edTurpNr");
    // The number of the sheet continued takes no hot-key texts.
    LeaveOutOfHotKeys(edTurpNr);
    cbTurpType = new QComboBox(rgTime);
    cbTurpType->setObjectName(QStringLiteral("cbTurpType"));
    cbTurpType->addItems(TurpTypes);
    // Relies on TChoiceGroup laying its items out in a QGridLayout. With two columns its items
    // fill columns 0 and 1, so the number edit and type combo sit at columns 2 and 3 of row 0.
    auto* timeGrid = static_cast<QGridLayout*>(rgTime->layout());
    timeGrid->addWidget(edTurpNr, 0, 2);
    timeGrid->addWidget(cbTurpType, 0, 3);
    grid->addWidget(rgTime, 0, 1);

    auto* dates = new QWidget(panel);
    auto* dateForm = new QFormLayout(dates);
    dateForm->setContentsMargins(0, 0, 0, 0);
    edRegNr = MakeLineEdit(dates, "edRegNr");
    dateForm->addRow(lv(RegNr), edRegNr);
    // Adds a labelled date picker to the form; optional ones get a checkbox whose state later
    // decides whether the column is written as null.
    auto picker = [&](const char* name, const char* caption, bool optional) {
        auto* p = new TMyDateTimePicker(dates);
        p->setObjectName(QLatin1String(name));
        p->setShowCheckbox(optional);
        dateForm->addRow(lv(caption), p);
        return p;
    };
    // The issue date is the only picker without a checkbox, so it always holds a date.
    dtpDate = picker("dtpDate", Issued, false);
    dtp1NespDay = picker("dtp1NespDay", FirstDay, true);
    dtpFrom1 = picker("dtpFrom1", From, true);
    dtpTo1 = picker("dtpTo1", Until, true);
    grid->addWidget(dates, 1, 0);

    rgCause = new TChoiceGroup("rgCause", lv(CauseCaption), Causes, 2, CauseNames, panel);
    grid->addWidget(rgCause, 1, 1, 2, 1);

    rgWorkStart = new TChoiceGroup("rgWorkStart", lv(WorkStartCaption), WorkStarts, 1, WorkStartNames, panel);
    grid->addWidget(rgWorkStart, 2, 0);

    auto* child = new QWidget(panel);
    auto* childForm = new QFormLayout(child);
    childForm->setContentsMargins(0, 0, 0, 0);
    lbChild1 = new QLabel(lv(Child1), child);
    edChild1 = MakeLineEdit(child, "edChild1");
    lbChild2 = new QLabel(lv(Child2), child);
    edChild2 = MakeLineEdit(child, "edChild2");
    childForm->addRow(lbChild1, edChild1);
    childForm->addRow(lbChild2, edChild2);
    grid->addWidget(child, 3, 0, 1, 2);
    return panel;
}

void TfmLapa::ShowRow()
{
    // Defaults for a new sheet: every date today and checked, sheet A, first time, the other cause
    // and the first work-start choice. A stored row overwrites them below.
    const QDate today = QDate::currentDate();
    for (TMyDateTimePicker* picker : {dtpDate, dtp1NespDay, dtpFrom1, dtpTo1}) {
        picker->setDate(today);
        picker->setChecked(true);
    }
    rgPage->setItemIndex(0);
    rgTime->setItemIndex(0);
    rgCause->setItemIndex(LapaOtherCause);
    rgWorkStart->setItemIndex(0);
    if (!IsNew) {
        const TOEDataSet* row = DataSet();
        auto text = [row](const char* column) { return row->FieldByName(QLatin1String(column))->AsString(); };
        auto number = [row](const char* column) { return row->FieldByName(QLatin1String(column))->AsInteger(); };
        // Kept so that rgPageClick, rgTimeClick and NumberClash can bring back, or compare
        // against, the stored code, number, child data, continuation and key.
        m_stored = {text("Code"), number("Nr"), text("Childname"), text("Childsocsec"), text("Turpnr"),
            text("Turptype"), number("Dnlid")};
        rgPage->setItemIndex(LapaTypeFromCode(m_stored.Code) == TLapaType::B ? 1 : 0);
        cbDiagStart->setEditText(text("Startdiag"));
        cbDiagEnd->setEditText(text("Enddiag"));
        edAtzimesNosut->setText(text("AtzimesNosut"));
        rgTime->setItemIndex(number("Reize") == LapaTexts::Continuation ? 1 : 0);
        // An out-of-range stored cause is pulled to the nearest valid item; with twelve causes, as
        // Causes lists, a stored 15 shows as item 11 and -1 as item 0.
        rgCause->setItemIndex(std::clamp(number("Celonis"), 0, LapaCauseCount - 1));
        // Future is clamped to the three WorkStarts items.
        rgWorkStart->setItemIndex(std::clamp(number("Future"), 0, 2));
        const QDate issued = row->FieldByName(QStringLiteral("Dat"))->AsDateTime().date();
        // An invalid stored issue date falls back to today.
        dtpDate->setDate(issued.isValid() ? issued : today);
        // Set in the order the limits follow, so that none is moved by a
        // limit still standing from before.
        for (auto [picker, column] : {std::pair{dtp1NespDay, "Firstnoday"}, {dtpFrom1, "Datfrom"}, {dtpTo1, "Datto"}}) {
            const TField* field = row->FieldByName(QLatin1String(column));
            const bool given = !field->IsNull() && field->AsDateTime().isValid();
            // The widest range comes first, so the stored date is taken as is.
            picker->Editor()->setDateRange(QDate(1900, 1, 1), LapaTexts::NoUpperLimit);
            // A missing or invalid stored date shows the issue date and leaves the picker
            // unchecked.
            picker->setDate(given ? field->AsDateTime().date() : dtpDate->Date());
            picker->setChecked(given);
        }
    }
    // For a new sheet m_stored.Nr is still 0. rgPageClick below replaces the number unless the
    // chosen type's code equals the stored code.
    edRegNr->setText(QString::number(m_stored.Nr));
    rgPageClick();
    rgTimeClick();
}

TLapaType TfmLapa::SheetType() const
{
    // Any index other than 1 counts as sheet A.
    return rgPage->ItemIndex() == 1 ? TLapaType::B : TLapaType::A;
}

void TfmLapa::rgPageClick()
{
    const TLapaType type = SheetType();
    const bool sheetB = type == TLapaType::B;
    // Causes that sheet A does not allow stay in the group but are enabled only for sheet B.
    for (int cause = 0; cause < LapaCauseCount; ++cause)
        if (!LapaCauseOnSheet(cause, TLapaType::A))
            rgCause->Button(cause)->setEnabled(sheetB);
    for (QWidget* child : std::initializer_list<QWidget*>{lbChild1, edChild1, lbChild2, edChild2})
        child->setEnabled(sheetB);
    // The child's fields come back from m_stored on sheet B and are emptied on sheet A, so text
    // typed into them is lost on a switch to A.
    edChild1->setText(sheetB ? m_stored.ChildName : QString());
    edChild2->setText(sheetB ? m_stored.ChildSocsec : QString());
    // A chosen cause that the new type does not allow falls back to the other cause.
    if (!LapaCauseOnSheet(rgCause->ItemIndex(), type))
        rgCause->setItemIndex(LapaOtherCause);
    // The stored number is kept only while the type matches the stored code; any other type is
    // offered the next free number for the current year.
    if (LapaTypeCode(type) == m_stored.Code)
        edRegNr->setText(QString::number(m_stored.Nr));
    else
        edRegNr->setText(QString::number(NextLapaNumber(Connection(), type, QDate::currentDate().year())));
    // The type feeds the date ranges, so they are recomputed.
    dtp1NespDayChange();
}

void TfmLapa::rgTimeClick()
{
    const bool continuation = rgTime->ItemIndex() == LapaTexts::Continuation;
    edTurpNr->setEnabled(continuation);
    cbTurpType->setEnabled(continuation);
    if (continuation) {
        edTurpNr->setText(m_stored.TurpNr);
        // indexOf gives -1 for a stored type other than A or B, which leaves the combo without a
        // selection.
        cbTurpType->setCurrentIndex(int(LapaTexts::TurpTypes.indexOf(m_stored.TurpType)));
        edTurpNr->setFocus();
    } else {
        // Leaving continuation empties both fields, so Sheet and WriteFields get empty values; the
        // stored ones come back on choosing continuation again.
        edTurpNr->clear();
        cbTurpType->setCurrentIndex(-1);
    }
    // The continuation flag feeds the from-date range, so the ranges are recomputed.
    dtp1NespDayChange();
}

void TfmLapa::dtp1NespDayChange()
{
    const bool continuation = rgTime->ItemIndex() == LapaTexts::Continuation;
    // The from-date range depends on the type, continuation and first day. Applying it may move
    // the from-date, so the until-date range is recomputed next from the moved value.
    LapaTexts::applyRange(dtpFrom1, LapaFromRange(SheetType(), continuation, dtp1NespDay->Date()));
    dtpFrom1Change();
}

void TfmLapa::dtpFrom1Change()
{
    // The until-date range follows the type, first day and from-date, as LapaUntilRange gives it.
    LapaTexts::applyRange(dtpTo1, LapaUntilRange(SheetType(), dtp1NespDay->Date(), dtpFrom1->Date()));
}

TLapaPrint TfmLapa::Sheet() const
{
    // Blank is left unset here; PrintSheet sets it.
    TLapaPrint sheet;
    sheet.Type = SheetType();
    sheet.Continuation = rgTime->ItemIndex() == LapaTexts::Continuation;
    sheet.TurpType = cbTurpType->currentText();
    sheet.TurpNr = edTurpNr->text();
    sheet.RegNr = edRegNr->text();
    sheet.Issued = dtpDate->Date();
    sheet.Cause = rgCause->ItemIndex();
    sheet.ChildName = edChild1->text();
    sheet.ChildSocsec = edChild2->text();
    // Each date is copied with its checked flag; an unchecked date still carries the value its
    // picker shows.
    sheet.FirstDay = dtp1NespDay->Date();
    sheet.HasFirstDay = dtp1NespDay->Checked();
    sheet.From = dtpFrom1->Date();
    sheet.HasFrom = dtpFrom1->Checked();
    sheet.Until = dtpTo1->Date();
    sheet.HasUntil = dtpTo1->Checked();
    sheet.Future = rgWorkStart->ItemIndex();
    sheet.Notes = edAtzimesNosut->text();
    return sheet;
}

TInputRefusal TfmLapa::CheckInput(bool saving)
{
    // The number's syntax is checked first, then the date rules, and the database lookup for a
    // clash runs only when saving. The first refusal found is returned with the widget to focus.
    const TLapaNumber number = ParseLapaNumber(edRegNr->text());
    if (!number.Refusal.isEmpty())
        return {number.Refusal, edRegNr};
    const TLapaPrint sheet = Sheet();
    const TLapaDateRefusal dates = LapaDateRefusal(
        {sheet.Type, sheet.Continuation, sheet.FirstDay, sheet.From, sheet.HasFrom, sheet.Until, sheet.HasUntil});
    if (dates.Field != TLapaDateField::None)
        return {dates.Message, dates.Field == TLapaDateField::From ? dtpFrom1 : dtpTo1};
    return saving ? NumberClash() : TInputRefusal{};
}

TInputRefusal TfmLapa::NumberClash()
{
    // Another workstation may have saved a sheet with this number since
    // the dialog proposed it; an unchanged number of a stored sheet stays.
    const TLapaType type = SheetType();
    // CheckInput has already accepted the text's syntax before this runs, so Value holds the
    // parsed number.
    const int number = ParseLapaNumber(edRegNr->text()).Value;
    if (!IsNew && LapaTypeCode(type) == m_stored.Code && number == m_stored.Nr)
        return {};
    // The year comes from the issue date, whereas rgPageClick proposes numbers for the current
    // year.
    const int year = dtpDate->Date().year();
    // The row's own key is passed along; for a new sheet it is 0.
    if (!LapaNumberTaken(Connection(), type, year, number, m_stored.Key))
        return {};
    // The next free number is written into the field, and the refusal stops the save. The message
    // fills %1 with the type code, %2 with the refused number, %3 with the year and %4 with the
    // new number.
    const int next = NextLapaNumber(Connection(), type, year);
    edRegNr->setText(QString::number(next));
    return {lv(LapaTexts::NumberTaken).arg(LapaTypeCode(type)).arg(number).arg(year).arg(next), edRegNr};
}

void TfmLapa::AssignNumber(TOEDataSet* dataSet)
{
    // A new sheet: issued and closed by this doctor until someone changes it.
    if (dataSet->FieldByName(QStringLiteral("Pacid"))->IsNull()) {
        // The surname comes from the current print settings and is set before the base class
        // assigns the number.
        const QString surname = CurrentPrintSettings().doctorLast;
        dataSet->FieldByName(QStringLiteral("Doc1"))->SetValue(surname);
        dataSet->FieldByName(QStringLiteral("Doc2"))->SetValue(surname);
    }
    TDocumentDialog::AssignNumber(dataSet);
}

void TfmLapa::WriteFields(TOEDataSet* dataSet)
{
    using namespace LapaTexts;
    const TLapaPrint sheet = Sheet();
    auto set = [dataSet](const char* column, const QVariant& value) {
        dataSet->FieldByName(QLatin1String(column))->SetValue(value);
    };
    set("Dat", dtpDate->Date());
    set("Firstnoday", dateOrNull(dtp1NespDay));
    set("Datfrom", dateOrNull(dtpFrom1));
    set("Datto", dateOrNull(dtpTo1));
    set("Nr", ParseLapaNumber(sheet.RegNr).Value);
    set("Code", LapaTypeCode(sheet.Type));
    set("Startdiag", cbDiagStart->currentText());
    set("Enddiag", cbDiagEnd->currentText());
    set("AtzimesNosut", sheet.Notes);
    set("Reize", rgTime->ItemIndex());
    set("Turpnr", sheet.TurpNr);
    set("Turptype", sheet.TurpType);
    set("Celonis", sheet.Cause);
    // Sheet A never writes child data into the row.
    const bool sheetB = sheet.Type == TLapaType::B;
    set("Childname", sheetB ? sheet.ChildName : QString());
    set("Childsocsec", sheetB ? sheet.ChildSocsec : QString());
    set("Future", sheet.Future);
}

bool TfmLapa::PrintFrom(QObject* sender)
{
    // Every sender other than btPreview prints directly; only btPrintBlank prints onto the blank.
    return PrintSheet(sender != btPreview, sender == btPrintBlank);
}

bool TfmLapa::PrintDocument(bool print)
{
    // The document's own print path never prints onto the blank.
    return PrintSheet(print, false);
}

bool TfmLapa::PrintSheet(bool print, bool blank)
{
    TLapaPrint sheet = Sheet();
    sheet.Blank = blank;
    // The sheet type picks the report form; both forms are filled by FillLapaReport with the
    // patient and the gathered sheet.
    if (sheet.Type == TLapaType::B)
        return DocumentPrintFlow<TqrLapaB>(print, this,
            [&](TqrLapaB& form) { FillLapaReport(form, Patient(), sheet); });
    return DocumentPrintFlow<TqrLapaA>(print, this, [&](TqrLapaA& form) { FillLapaReport(form, Patient(), sheet); });
}

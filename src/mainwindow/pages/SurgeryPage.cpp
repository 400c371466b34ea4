/*
 * Builds the manipulation page from the tables below: the grid's columns, the editors, the four
 * slots A to D, the photo column and the commands. It then keeps these in step with the data
 * module. BuildControls must run before Bind, since Bind wires the photo slots and code look-ups
 * that BuildControls makes; Bind then follows the module's scroll notices for setSurgery alone.
 * After a switch, Prepare enables the row controls and refills the suggestion combos. The
 * classifier button writes its choice into the diagnosis or into the slot that had the focus.
 */
#include "mainwindow/pages/SurgeryPage.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/ShortDateFormat.h"
#include "mainwindow/commands/RecordCommandRules.h"
#include "mainwindow/editing/CodeLookups.h"
#include "mainwindow/editing/SuggestionCache.h"
#include "mainwindow/media/PhotoSlots.h"
#include "mainwindow/pages/RecordPageHost.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/NamedChild.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace SurgeryPageTexts {
const QString Group = QStringLiteral(" Manipulācija ");
const QString SlotHeadings[] = {QStringLiteral("Manipulācija"), QStringLiteral("Kods"), QStringLiteral("Punkti")};
const QString OperationReport = QStringLiteral("Manipulācijas apraksts");
// The length of each suggestion list the page asks for: the diagnosis combo's list, and the one
// list that the four slots share.
constexpr int SuggestionCount = 30;

const TColumnSpec Columns[] = {
    {"Sunr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Diagnosis", "Diagnoze", 180},
    {"Diagcode", "Kods", 50},
    {"Sua", "Manipulācija A", 160},
    {"Suacode", "Kods A", 55},
    {"Punktia", "Punkti A", 55},
    {"Sub", "Manipulācija B", 140},
    {"Subcode", "Kods B", 55},
    {"Punktib", "Punkti B", 55},
    {"Suc", "Manipulācija C", 140},
    {"Succode", "Kods C", 55},
    {"Punktic", "Punkti C", 55},
    {"Sud", "Manipulācija D", 140},
    {"Sudcode", "Kods D", 55},
    {"Punktid", "Punkti D", 55},
    {"Implant", "Implants", 120},
    {"Complications", "Komplikācijas", 120},
    {"Disk", "Disks", 45},
    {"Sound", "Skaņa", 45},
};

// The diagnosis comes first: a new manipulation starts there.
const TEditorSpec Editors[] = {
    {"DBLUCombo2", "Diagnosis", "Dia&gnoze", TEditorKind::Suggest, 0, 0, 3, "sbDiagKatalogs1", "Kodi",
        "Izvēlēties diagnozi vai manipulāciju no klasifikatora"},
    {"DBEditSuDiagcode", "Diagcode", "Diagnozes k&ods", TEditorKind::Edit, 1, 0},
    {"edSuDate", "Dat", "&Datums", TEditorKind::DateLong, 1, 1, 2},
    {"DBEditComplications", "Complications", "Kompli&kācijas", TEditorKind::Edit, 2, 0, 3},
};
const TEditorSpec PhotoDisk[] = {{"DBEdit49", "Disk", "Diska #", TEditorKind::Edit, 0, 0}};

// Slot x of A to D: its name combo, code edit and points edit, one row each
// under the headings; the rows follow the editors above.
constexpr int SlotRow = 4;
const TEditorSpec Slots[] = {
    {"DBLUCombo3", "Sua", "&A", TEditorKind::Suggest, SlotRow, 0},
    {"DBEditSuacode", "Suacode", "", TEditorKind::Edit, SlotRow, 1},
    {"DBEditPunktia", "Punktia", "", TEditorKind::Edit, SlotRow, 2},
    {"DBLUCombo4", "Sub", "&B", TEditorKind::Suggest, SlotRow + 1, 0},
    {"DBEditSubcode", "Subcode", "", TEditorKind::Edit, SlotRow + 1, 1},
    {"DBEditPunktib", "Punktib", "", TEditorKind::Edit, SlotRow + 1, 2},
    {"DBLUCombo5", "Suc", "&C", TEditorKind::Suggest, SlotRow + 2, 0},
    {"DBEditSuccode", "Succode", "", TEditorKind::Edit, SlotRow + 2, 1},
    {"DBEditPunktic", "Punktic", "", TEditorKind::Edit, SlotRow + 2, 2},
    {"DBLUCombo6", "Sud", "&D", TEditorKind::Suggest, SlotRow + 3, 0},
    {"DBEditSudcode", "Sudcode", "", TEditorKind::Edit, SlotRow + 3, 1},
    {"DBEditPunktid", "Punktid", "", TEditorKind::Edit, SlotRow + 3, 2},
};
} // namespace SurgeryPageTexts

TSurgeryPage::TSurgeryPage(TRecordPageHost& host)
    : TRecordPage(PageTag, host)
{
}

void TSurgeryPage::BuildControls()
{
    namespace T = SurgeryPageTexts;
    // The grid's columns as the table lists them: number, date and diagnosis, then name, code and
    // points for each of A to D, then the rest.
    Grid()->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel("gbSurgery", T::Group, "dsSurgery", T::Editors);
    QWidget* group = panel.Group;
    m_group = group;
    // The editors made from the table are found again by their objectNames, so a name changed in
    // the table must be changed here too.
    m_diagnosis = NamedChild<QComboBox>(group, "DBLUCombo2");
    m_date = NamedChild<QWidget>(group, "edSuDate");
    m_classifier = NamedChild<QAbstractButton>(group, "sbDiagKatalogs1");
    // A speed button: clicking it leaves the focus in the slot being typed
    // in, which is the one the classifier fills.
    m_classifier->setFocusPolicy(Qt::NoFocus);
    connect(m_classifier, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { sbDiagKatalogs1Click(); }); });
    // The headings go in row 3, just above the slot rows, at grid columns 1, 3 and 5: over the
    // name, code and points columns.
    for (int i = 0; i < 3; ++i)
        panel.Editors->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(T::SlotHeadings[i]), group), T::SlotRow - 1,
            2 * i + 1);
    AddPageEditors(panel.Editors, group, "dsSurgery", T::Slots);
    // The table gives each slot three entries in turn: its name, code and points.
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        // Slot C (slot 2) takes entries 6 to 8: DBLUCombo5, DBEditSuccode and DBEditPunktic.
        const TEditorSpec* row = &T::Slots[3 * slot];
        m_slots[slot] = {NamedChild<QComboBox>(group, row[0].Name), NamedChild<QWidget>(group, row[1].Name),
            NamedChild<QWidget>(group, row[2].Name)};
    }
    // Spare width goes four parts to grid column 1, under the Manipulācija heading, and one part
    // to column 5, under Punkti.
    panel.Editors->setColumnStretch(1, 4);
    panel.Editors->setColumnStretch(5, 1);

    panel.Side->addWidget(MakePhotoSlots(group, 'S', m_photos));
    auto* disk = new QGridLayout;
    m_photoDisk = AddPageEditors(disk, group, "dsSurgery", T::PhotoDisk).value(0);
    panel.Side->addLayout(disk);
    m_operationReport = new QLabel(T::OperationReport, group);
    m_operationReport->setObjectName(QStringLiteral("lbOpRep"));
    QFont underlined = m_operationReport->font();
    underlined.setUnderline(true);
    m_operationReport->setFont(underlined);
    panel.Side->addWidget(m_operationReport);
    m_implants = MakeCommand(group, "btImplants", "Implanti", "Implantu dati");
    m_pointsSum = MakeCommand(group, "btPunkti", "Aprēķins", "Punktu summa par periodu");
    m_sound = MakeCommand(group, "sbSoundSurgery", "Skaņa", "Manipulācijas skaņas ieraksts");
    // Only Aprēķins is connected here; Implanti and Skaņa are handed out through Implants() and
    // Sound().
    connect(m_pointsSum, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { btPunktiClick(); }); });
    for (TPageCommand* command : {m_implants, m_pointsSum, m_sound})
        panel.Side->addWidget(command);
    FinishRecordPanel(panel);
    // Made after FinishRecordPanel, over the labels that MakePhotoSlots filled into m_photos; Bind
    // wires it to the module later.
    m_photoSlots = new TPhotoSlots(this, Host(), &TDM1::setSurgery, QList<QLabel*>(m_photos.begin(), m_photos.end()),
        m_operationReport);
    m_codeLookups = new TCodeLookups(this, &TDM1::setSurgery);
    // Each slot's name combo is tied to its own code and points fields; for slot A these are
    // Suacode and Punktia.
    m_codeLookups->AddDiagnosis(m_diagnosis);
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        const TEditorSpec* row = &T::Slots[3 * slot];
        m_codeLookups->AddManipulation(m_slots[slot].Name, QLatin1String(row[1].Field), QLatin1String(row[2].Field));
    }
}

void TSurgeryPage::Bind(TDM1& module)
{
    // The base binds the editors first; only after that are the photo slots, the look-ups and the
    // scroll notice wired.
    TRecordPage::Bind(module);
    m_photoSlots->WireDataModule(module);
    m_codeLookups->WireDataModule(module);
    // The data set is captured at bind time, so scroll notices for the module's other data sets
    // are ignored here.
    connect(&module, &TDM1::recordScrolled, this, [this, set = module.setSurgery](TOEDataSet* scrolled) {
        if (scrolled == set)
            SurgeryAfterScroll();
    });
}

void TSurgeryPage::SurgeryAfterScroll()
{
    m_photoSlots->AfterScroll();
}

// btSurgeryClick: the four slots share one list of the manipulations done
// most often, in any slot.
void TSurgeryPage::Prepare(bool switched)
{
    namespace T = SurgeryPageTexts;
    // There is nothing to do when the switch did not happen or when no login has bound a module
    // yet.
    if (!switched || !IsBound())
        return;
    EnableAll(!Module().setSurgery->IsEmpty());
    TSuggestionCache& suggestions = Host().Suggestions();
    SetSuggestions(m_diagnosis,
        suggestions.FrequentValues(Module().Hdbc1, QStringLiteral("surgery"), QStringLiteral("Diagnosis"),
            T::SuggestionCount));
    // The four slots share one list, read once for all of them.
    const QStringList manipulations = suggestions.FrequentValues(Module().Hdbc1, QStringLiteral("surgery"),
        QStringLiteral("Sua,Sub,Suc,Sud"), T::SuggestionCount);
    for (const TSlotControls& slot : m_slots)
        SetSuggestions(slot.Name, manipulations);
    // The classifier, Aprēķins and Skaņa go through EnableCommand on each switch; Implanti follows
    // the rows through EnableAll.
    for (QAbstractButton* command :
        {m_classifier, static_cast<QAbstractButton*>(m_pointsSum), static_cast<QAbstractButton*>(m_sound)})
        EnableCommand(command);
}

void TSurgeryPage::EnableAll(bool on)
{
    EnableRecordControls(m_photos, m_date, {m_implants}, on);
}

int TSurgeryPage::FocusedSlot() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return 0;
    // Slot A is the fallback, so the search starts at B. isAncestorOf also catches focus on a
    // child of a control, such as an editable combo's line edit. Focus in DBEditPunktic gives 2.
    for (int slot = 1; slot < int(m_slots.size()); ++slot) {
        const TSlotControls& s = m_slots[size_t(slot)];
        for (const QWidget* control : {static_cast<QWidget*>(s.Name), s.Code, s.Points}) {
            if (control == focus || control->isAncestorOf(focus))
                return slot;
        }
    }
    return 0;
}

void TSurgeryPage::sbDiagKatalogs1Click()
{
    TfmDialogDiagTree* classifier = Host().Classifier();
    if (!classifier)
        return;
    // Where the focus is now, before the dialog or a new row moves it.
    const int slot = FocusedSlot();
    if (classifier->exec() != QDialog::Accepted)
        return;
    TOEDataSet* surgery = Module().setSurgery;
    // The row is put in edit if it is not in edit already; if that fails, nothing is written.
    if (!surgery->IsEditing() && !surgery->Edit())
        return;
    // A diagnosis goes to Diagnosis and Diagcode only, whatever slot had the focus.
    if (classifier->IsDiagnosis) {
        surgery->FieldByName(QStringLiteral("Diagnosis"))->SetAsString(classifier->ResultName);
        surgery->FieldByName(QStringLiteral("Diagcode"))->SetAsString(classifier->ResultCode);
        return;
    }
    // The table gives each slot three entries in turn: its name, code and points.
    const TEditorSpec* fields = &SurgeryPageTexts::Slots[3 * size_t(slot)];
    surgery->FieldByName(QLatin1String(fields[0].Field))->SetAsString(classifier->ResultName);
    surgery->FieldByName(QLatin1String(fields[1].Field))->SetAsString(classifier->ResultCode);
    surgery->FieldByName(QLatin1String(fields[2].Field))->SetValue(classifier->ResultPoints);
}

void TSurgeryPage::btPunktiClick()
{
    // The dialog asks for dates only and is modal over the page's window; a cancel shows nothing.
    TfmDateFromTo period(TfmDateFromTo::DatesOnly, window());
    if (period.exec() != QDialog::Accepted)
        return;
    // The sum over the chosen period, kept in 64 bits, is shown with both dates in the short date
    // format.
    const qint64 sum = SurgeryPointsSum(Module().Hdbc1, period.DateFrom(), period.DateTo());
    AppMessageBox::information(PointsSumMessage(period.DateFrom(), period.DateTo(), sum, ShortDateFormat()), window());
}

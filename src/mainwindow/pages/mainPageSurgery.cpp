// The manipulation page "Manipulācija": the patient's manipulations in
// DBGrid7 and the editors of the current one in gbSurgery, with the four
// manipulation slots A to D.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/NamedChild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace SurgeryPageTexts {
const QString Group = QStringLiteral(" Manipulācija ");
// The order matches each slot's three entries in Slots: name, code, points.
const QString SlotHeadings[] = {QStringLiteral("Manipulācija"), QStringLiteral("Kods"), QStringLiteral("Punkti")};
const QString OperationReport = QStringLiteral("Manipulācijas apraksts");
// The length of each suggestion list that FrequentValues returns for the diagnosis and
// manipulation combos.
constexpr int SuggestionCount = 30;

// The grid repeats every slot's name, code and points for A to D, so all four can be read without
// opening the record.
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
// The disk number goes in a grid of its own on the side column, not among the main editors.
const TEditorSpec PhotoDisk[] = {{"DBEdit49", "Disk", "Diska #", TEditorKind::Edit, 0, 0}};

// Slot x of A to D: its name combo, code edit and points edit, one row each
// under the headings; the rows follow the editors above.
constexpr int SlotRow = 4;
// Entries must stay in threes per slot, in the order A to D. BuildSurgeryPage reads slot i from
// entries 3i, 3i+1 and 3i+2. Only the name combo carries the slot letter as caption.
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

// Sets the grid columns, then builds the record panel with the diagnosis editors. It adds the
// headings and slot editors, stores the slot controls, and fills the side column with the photos,
// disk, report label and commands. FinishRecordPanel comes last, after everything is placed.
void TfmMain::BuildSurgeryPage()
{
    namespace T = SurgeryPageTexts;
    TPageControls& c = Controls;
    m_grids.value(SurgeryPageTag)->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel(SurgeryPageTag, "gbSurgery", T::Group, "dsSurgery", T::Editors);
    QWidget* group = panel.Group;
    c.gbSurgery = group;
    c.DBLUCombo2 = NamedChild<QComboBox>(group, "DBLUCombo2");
    c.edSuDate = NamedChild<QWidget>(group, "edSuDate");
    c.sbDiagKatalogs1 = NamedChild<QAbstractButton>(group, "sbDiagKatalogs1");
    // The headings go in row SlotRow - 1 = 3, just above slot A, at layout columns 1, 3 and 5,
    // over the name, code and points editors.
    for (int i = 0; i < 3; ++i)
        panel.Editors->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(T::SlotHeadings[i]), group), T::SlotRow - 1,
            2 * i + 1);
    AddPageEditors(panel.Editors, group, "dsSurgery", T::Slots);
    // The table gives each slot three entries in turn: its name, code and points.
    for (size_t slot = 0; slot < c.SurgerySlots.size(); ++slot) {
        // For example, slot 2 (C) starts at entry 6: DBLUCombo5, DBEditSuccode, DBEditPunktic.
        // SurgerySlots may hold at most four slots, or this reads past the twelve entries.
        const TEditorSpec* row = &T::Slots[3 * slot];
        c.SurgerySlots[slot] = {NamedChild<QComboBox>(group, row[0].Name), NamedChild<QWidget>(group, row[1].Name),
            NamedChild<QWidget>(group, row[2].Name)};
    }
    // The name column (layout 1) gets four times the stretch of the points column (layout 5). The
    // code column keeps its natural width.
    panel.Editors->setColumnStretch(1, 4);
    panel.Editors->setColumnStretch(5, 1);

    // The photo slots take the prefix 'S' and are stored in SurgeryPhotos, which SurgeryEnableAll
    // later turns on and off.
    panel.Side->addWidget(MakePhotoSlots(group, 'S', c.SurgeryPhotos));
    auto* disk = new QGridLayout;
    // AddPageEditors returns the editors it made, and the only one here is the disk edit.
    c.DBEdit49 = AddPageEditors(disk, group, "dsSurgery", T::PhotoDisk).value(0);
    panel.Side->addLayout(disk);
    c.lbOpRep = new QLabel(T::OperationReport, group);
    c.lbOpRep->setObjectName(QStringLiteral("lbOpRep"));
    // The label's own font is copied and underlined, so only this label changes.
    QFont underlined = c.lbOpRep->font();
    underlined.setUnderline(true);
    c.lbOpRep->setFont(underlined);
    panel.Side->addWidget(c.lbOpRep);
    c.btImplants = MakeCommand(group, "btImplants", "Implanti", "Implantu dati");
    c.btPunkti = MakeCommand(group, "btPunkti", "Aprēķins", "Punktu summa par periodu");
    c.sbSoundSurgery = MakeCommand(group, "sbSoundSurgery", "Skaņa", "Manipulācijas skaņas ieraksts");
    for (TPageCommand* command : {c.btImplants, c.btPunkti, c.sbSoundSurgery})
        panel.Side->addWidget(command);
    FinishRecordPanel(SurgeryPageTag, panel);

    // btSurgeryClick: the four slots share one list of the manipulations
    // done most often, in any slot.
    m_pagePreparations.insert(SurgeryPageTag, [this](bool switched) {
        // Runs only when the page has just been switched to and a data module exists. Otherwise
        // the suggestions and enabled states stay as they were.
        if (!switched || !DM1)
            return;
        const TPageControls& c = Controls;
        // An empty manipulation set turns the photo slots, the date editor and the implants
        // command off.
        SurgeryEnableAll(!DM1->setSurgery->IsEmpty());
        SetSuggestions(c.DBLUCombo2,
            m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("surgery"), QStringLiteral("Diagnosis"),
                T::SuggestionCount));
        // One query over the four slot fields gives a single list. Each slot combo gets that same
        // list.
        const QStringList manipulations = m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("surgery"),
            QStringLiteral("Sua,Sub,Suc,Sud"), T::SuggestionCount);
        for (const TSurgerySlotControls& slot : c.SurgerySlots)
            SetSuggestions(slot.Name, manipulations);
        // The casts give the initializer list one element type. btImplants is not in this list,
        // because its state follows SurgeryEnableAll.
        for (QAbstractButton* command : {c.sbDiagKatalogs1, static_cast<QAbstractButton*>(c.btPunkti),
                 static_cast<QAbstractButton*>(c.sbSoundSurgery)})
            EnableCommand(command);
    });
}

// Hands the photo slots, the date editor and the implants command to EnableRecordControls with the
// same flag.
void TfmMain::SurgeryEnableAll(bool on)
{
    EnableRecordControls(Controls.SurgeryPhotos, Controls.edSuDate, {Controls.btImplants}, on);
}

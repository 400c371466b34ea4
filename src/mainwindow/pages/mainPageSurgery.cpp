// The manipulation page "Manipulācija": the patient's manipulations in
// DBGrid7 and the editors of the current one in gbSurgery, with the four
// manipulation slots A to D.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace SurgeryPageTexts {
const QString Group = QStringLiteral(" Manipulācija ");
const QString SlotHeadings[] = {QStringLiteral("Manipulācija"), QStringLiteral("Kods"), QStringLiteral("Punkti")};
const QString OperationReport = QStringLiteral("Manipulācijas apraksts");
constexpr int SuggestionCount = 30;

const TColumnSpec Columns[] = {
    {"Sunr", "Nr.", 40}, {"Dat", "Datums", 80}, {"Diagnosis", "Diagnoze", 180}, {"Diagcode", "Kods", 50},
    {"Sua", "Manipulācija A", 160}, {"Suacode", "Kods A", 55}, {"Punktia", "Punkti A", 55},
    {"Sub", "Manipulācija B", 140}, {"Subcode", "Kods B", 55}, {"Punktib", "Punkti B", 55},
    {"Suc", "Manipulācija C", 140}, {"Succode", "Kods C", 55}, {"Punktic", "Punkti C", 55},
    {"Sud", "Manipulācija D", 140}, {"Sudcode", "Kods D", 55}, {"Punktid", "Punkti D", 55},
    {"Implant", "Implants", 120}, {"Complications", "Komplikācijas", 120}, {"Disk", "Disks", 45},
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
const char* const SlotCombos[] = {"DBLUCombo3", "DBLUCombo4", "DBLUCombo5", "DBLUCombo6"};
} // namespace SurgeryPageTexts

void TfmMain::BuildSurgeryPage()
{
    namespace T = SurgeryPageTexts;
    m_grids.value(SurgeryPageTag)->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel(SurgeryPageTag, "gbSurgery", T::Group, "dsSurgery", T::Editors);
    QWidget* group = panel.Group;
    for (int i = 0; i < 3; ++i)
        panel.Editors->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(T::SlotHeadings[i]), group), T::SlotRow - 1, 2 * i + 1);
    AddPageEditors(panel.Editors, group, "dsSurgery", T::Slots);
    panel.Editors->setColumnStretch(1, 4);
    panel.Editors->setColumnStretch(5, 1);

    panel.Side->addWidget(MakePhotoSlots(group, 'S'));
    auto* disk = new QGridLayout;
    AddPageEditors(disk, group, "dsSurgery", T::PhotoDisk);
    panel.Side->addLayout(disk);
    auto* report = new QLabel(T::OperationReport, group);
    report->setObjectName(QStringLiteral("lbOpRep"));
    QFont underlined = report->font();
    underlined.setUnderline(true);
    report->setFont(underlined);
    panel.Side->addWidget(report);
    panel.Side->addWidget(MakeCommand(group, "btImplants", "Implanti", "Implantu dati"));
    panel.Side->addWidget(MakeCommand(group, "btPunkti", "Aprēķins", "Punktu summa par periodu"));
    panel.Side->addWidget(MakeCommand(group, "sbSoundSurgery", "Skaņa", "Manipulācijas skaņas ieraksts"));
    FinishRecordPanel(SurgeryPageTag, panel);

    // btSurgeryClick: the four slots share one list of the manipulations
    // done most often, in any slot.
    m_pagePreparations.insert(SurgeryPageTag, [this, group](bool switched) {
        if (!switched || !DM1)
            return;
        SurgeryEnableAll(!DM1->setSurgery->IsEmpty());
        SetSuggestions(group->findChild<QComboBox*>(QStringLiteral("DBLUCombo2")),
            m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("surgery"), QStringLiteral("Suid"),
                QStringLiteral("Diagnosis"), T::SuggestionCount));
        const QStringList manipulations = m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("surgery"),
            QStringLiteral("Suid"), QStringLiteral("Sua,Sub,Suc,Sud"), T::SuggestionCount);
        for (const char* combo : T::SlotCombos)
            SetSuggestions(group->findChild<QComboBox*>(QString::fromLatin1(combo)), manipulations);
        for (const char* command : {"sbDiagKatalogs1", "btPunkti", "sbSoundSurgery"})
            EnableCommand(group->findChild<QAbstractButton*>(QString::fromLatin1(command)));
    });
}

void TfmMain::SurgeryEnableAll(bool on)
{
    QWidget* group = findChild<QWidget*>(QStringLiteral("gbSurgery"));
    for (int n = 1; n <= 8; ++n) {
        auto* slot = group->findChild<QLabel*>(QStringLiteral("lbSPhoto%1").arg(n));
        slot->setEnabled(on);
        if (!on)
            slot->setText(QStringLiteral("Nav"));
    }
    group->findChild<QWidget*>(QStringLiteral("edSuDate"))->setEnabled(on);
    EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("btImplants")), on);
}

// The check-up page "Apskate": the patient's check-ups in DBGrid2 and the
// editors of the current one in gbCheckup.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/NamedChild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace CheckupPageTexts {
const QString Group = QStringLiteral(" Apskate ");
const QString TemplateKind = QStringLiteral("temp_checkup");
const TTemplateNames Templates
    = {"cbCheckTemp", "sbCheckTempGet", "sbCheckTempAdd", "sbCheckTempDel", "Ielasīt apskati no parauga"};
// The diagnosis suggestions: the most frequent earlier values.
constexpr int SuggestionCount = 30;

const TColumnSpec Columns[] = {
    {"Checknr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Diagnosis", "Diagnoze", 220},
    {"Diagcode", "Kods", 50},
    {"Checkup", "Apskate", 320},
    {"BlakusDiag", "Blakus diagnozes", 160},
    {"Komplik", "Komplikācijas", 140},
    {"Disk", "Disks", 45},
    {"Sound", "Skaņa", 45},
};

// The diagnosis comes first: a new check-up starts there.
const TEditorSpec Editors[] = {
    {"DBLUCombo1", "Diagnosis", "Dia&gnoze", TEditorKind::Suggest, 0, 0, 2, "sbDiagKatalogs", "Kodi",
        "Izvēlēties diagnozi no klasifikatora"},
    {"DBEditDiagcode", "Diagcode", "Diagnozes k&ods", TEditorKind::Edit, 1, 0},
    {"edCheckDate", "Dat", "&Datums", TEditorKind::DateLong, 1, 1},
    {"DBLUCombo10", "BlakusDiag", "&Blakus diagnozes", TEditorKind::Suggest, 2, 0, 2},
    {"DBLUCombo11", "Komplik", "Kompli&kācijas", TEditorKind::Suggest, 3, 0, 2},
    {"DBMemo2", "Checkup", "&Apskate", TEditorKind::Memo, 5, 0, 2},
    {"DBMemoKonsSleedz", "KonsSleedz", "Ko&nsultanta\nslēdziens", TEditorKind::Memo, 6, 0, 2},
};
// Beside the photos: the number of the disk that holds them.
const TEditorSpec PhotoDisk[] = {{"DBEdit32", "Disk", "Diska #", TEditorKind::Edit, 0, 0}};

// The suggestion combos and the column each takes its list from.
const std::pair<const char*, const char*> Suggestions[]
    = {{"DBLUCombo1", "Diagnosis"}, {"DBLUCombo10", "BlakusDiag"}, {"DBLUCombo11", "Komplik"}};
} // namespace CheckupPageTexts

void TfmMain::BuildCheckupPage()
{
    namespace T = CheckupPageTexts;
    TPageControls& c = Controls;
    m_grids.value(CheckupPageTag)->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel(CheckupPageTag, "gbCheckup", T::Group, "dsCheckup", T::Editors);
    QWidget* group = panel.Group;
    c.gbCheckup = group;
    c.DBLUCombo1 = NamedChild<QComboBox>(group, "DBLUCombo1");
    c.DBMemo2 = NamedChild<QPlainTextEdit>(group, "DBMemo2");
    c.edCheckDate = NamedChild<QWidget>(group, "edCheckDate");
    c.sbDiagKatalogs = NamedChild<QAbstractButton>(group, "sbDiagKatalogs");
    panel.Editors->setColumnStretch(1, 2);
    // The check-up text's templates, in the row above the text.
    c.CheckupTemplates = AddTemplateRow(panel.Editors, 4, group, T::Templates);

    // Photos and the commands that need a check-up.
    panel.Side->addWidget(MakePhotoSlots(group, 'C', c.CheckupPhotos));
    auto* disk = new QGridLayout;
    c.DBEdit32 = AddPageEditors(disk, group, "dsCheckup", T::PhotoDisk).value(0);
    panel.Side->addLayout(disk);
    c.sbPrescribe = MakeCommand(group, "sbPrescribe", "&Recepte", "Izrakstīt recepti");
    connect(c.sbPrescribe, &QAbstractButton::clicked, this, [this] { sbPrescribeClick(); });
    panel.Side->addWidget(c.sbPrescribe);
    c.btKonsSleedz = MakeCommand(group, "btKonsSleedz", "Konsultanta slēdziens", "Drukāt konsultanta slēdzienu");
    panel.Side->addWidget(c.btKonsSleedz);
    c.sbSoundCheckup = MakeCommand(group, "sbSoundCheckup", "Skaņa", "Apskates skaņas ieraksts");
    panel.Side->addWidget(c.sbSoundCheckup);
    FinishRecordPanel(CheckupPageTag, panel);

    QList<std::pair<QComboBox*, QString>> suggestions;
    for (const auto& [combo, column] : T::Suggestions)
        suggestions.append({NamedChild<QComboBox>(group, combo), QString::fromLatin1(column)});
    // btCheckupClick: after the switch the controls follow the rows, the
    // suggestions and templates are read afresh.
    m_pagePreparations.insert(CheckupPageTag, [this, suggestions](bool switched) {
        if (!switched || !DM1)
            return;
        CheckupEnableAll(!DM1->setCheckup->IsEmpty());
        for (const auto& [combo, column] : suggestions) {
            SetSuggestions(combo,
                m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("checkup"), column, T::SuggestionCount));
        }
        RefreshTemplateRow(Controls.CheckupTemplates, T::TemplateKind, DM1->Hdbc1);
        EnableCommand(Controls.sbDiagKatalogs);
        EnableCommand(Controls.sbSoundCheckup);
    });
}

void TfmMain::CheckupEnableAll(bool on)
{
    EnableRecordControls(Controls.CheckupPhotos, Controls.edCheckDate, {Controls.sbPrescribe, Controls.btKonsSleedz},
        on);
}

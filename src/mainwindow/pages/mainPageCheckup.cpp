// The check-up page "Apskate": the patient's check-ups in DBGrid2 and the
// editors of the current one in gbCheckup.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace CheckupPageTexts {
const QString Group = QStringLiteral(" Apskate ");
const QString TemplateKind = QStringLiteral("temp_checkup");
const TTemplateNames Templates = {"cbCheckTemp", "sbCheckTempGet", "sbCheckTempAdd", "sbCheckTempDel",
    "Ielasīt apskati no parauga"};
// The diagnosis suggestions: the most frequent earlier values.
constexpr int SuggestionCount = 30;

const TColumnSpec Columns[] = {
    {"Checknr", "Nr.", 40}, {"Dat", "Datums", 80}, {"Diagnosis", "Diagnoze", 220}, {"Diagcode", "Kods", 50},
    {"Checkup", "Apskate", 320}, {"BlakusDiag", "Blakus diagnozes", 160}, {"Komplik", "Komplikācijas", 140},
    {"Disk", "Disks", 45}, {"Sound", "Skaņa", 45},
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
const std::pair<const char*, const char*> Suggestions[] = {
    {"DBLUCombo1", "Diagnosis"}, {"DBLUCombo10", "BlakusDiag"}, {"DBLUCombo11", "Komplik"}};
} // namespace CheckupPageTexts

void TfmMain::BuildCheckupPage()
{
    namespace T = CheckupPageTexts;
    m_grids.value(CheckupPageTag)->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel(CheckupPageTag, "gbCheckup", T::Group, "dsCheckup", T::Editors);
    QWidget* group = panel.Group;
    panel.Editors->setColumnStretch(1, 2);
    // The check-up text's templates, in the row above the text.
    const TTemplateRow templates = AddTemplateRow(panel.Editors, 4, group, T::Templates);

    // Photos and the commands that need a check-up.
    panel.Side->addWidget(MakePhotoSlots(group, 'C'));
    auto* disk = new QGridLayout;
    AddPageEditors(disk, group, "dsCheckup", T::PhotoDisk);
    panel.Side->addLayout(disk);
    TPageCommand* prescribe = MakeCommand(group, "sbPrescribe", "&Recepte", "Izrakstīt recepti");
    connect(prescribe, &QAbstractButton::clicked, this, [this] { sbPrescribeClick(); });
    panel.Side->addWidget(prescribe);
    panel.Side->addWidget(MakeCommand(group, "btKonsSleedz", "Konsultanta slēdziens", "Drukāt konsultanta slēdzienu"));
    panel.Side->addWidget(MakeCommand(group, "sbSoundCheckup", "Skaņa", "Apskates skaņas ieraksts"));
    FinishRecordPanel(CheckupPageTag, panel);

    // btCheckupClick: after the switch the controls follow the rows, the
    // suggestions and templates are read afresh.
    m_pagePreparations.insert(CheckupPageTag, [this, group, templates](bool switched) {
        if (!switched || !DM1)
            return;
        CheckupEnableAll(!DM1->setCheckup->IsEmpty());
        for (const auto& [combo, column] : T::Suggestions) {
            SetSuggestions(group->findChild<QComboBox*>(QString::fromLatin1(combo)),
                m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("checkup"), QStringLiteral("Checkid"),
                    QString::fromLatin1(column), T::SuggestionCount));
        }
        RefreshTemplateRow(templates, T::TemplateKind, DM1->Hdbc1);
        EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("sbDiagKatalogs")));
        EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("sbSoundCheckup")));
    });
}

void TfmMain::CheckupEnableAll(bool on)
{
    QWidget* group = findChild<QWidget*>(QStringLiteral("gbCheckup"));
    for (int n = 1; n <= 8; ++n) {
        auto* slot = group->findChild<QLabel*>(QStringLiteral("lbCPhoto%1").arg(n));
        slot->setEnabled(on);
        if (!on)
            slot->setText(QStringLiteral("Nav"));
    }
    group->findChild<QWidget*>(QStringLiteral("edCheckDate"))->setEnabled(on);
    EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("sbPrescribe")), on);
    EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("btKonsSleedz")), on);
}

// The check-up page "Apskate": the patient's check-ups in DBGrid2 and the
// editors of the current one in gbCheckup.
#include "mainwindow/main.h"

#include "core/common/FunkcLists.h"
#include "core/common/FunkcTemplates.h"
#include "core/data/datamod.h"
#include "mainwindow/DBGrid.h"
#include "mainwindow/PageTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace CheckupPageTexts {
const QString Group = QStringLiteral(" Apskate ");
const QString Template = QStringLiteral("&Paraugs");
const QString TemplateKind = QStringLiteral("temp_checkup");
// The diagnosis suggestions: the most frequent earlier values.
constexpr int SuggestionCount = 30;

// Each column entry gives the data field, the header text and a width.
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

// Expects the check-up page's grid and sheet to exist already, since they are taken from m_grids
// and m_pageSheets without a check.
void TfmMain::BuildCheckupPage()
{
    namespace T = CheckupPageTexts;
    m_grids.value(CheckupPageTag)->SetColumnSpecs(T::Columns);
    QWidget* sheet = m_pageSheets.value(CheckupPageTag);
    auto* group = new QGroupBox(T::Group, sheet);
    group->setObjectName(QStringLiteral("gbCheckup"));
    auto* columns = new QHBoxLayout(group);
    auto* editors = new QGridLayout;
    // The editors occupy grid rows 0 to 3 and 5 to 6. Row 4 stays free for the template row added
    // below, so the template controls sit just above the check-up text.
    AddPageEditors(editors, group, "dsCheckup", T::Editors);
    // Columns 1 and 3 hold the editors' fields, and the first gets twice the stretch of the
    // second.
    editors->setColumnStretch(1, 2);
    editors->setColumnStretch(3, 1);

    // The check-up text's templates, in the row above the text.
    auto* templates = new QHBoxLayout;
    auto* templateCaption = new QLabel(T::Template, group);
    auto* names = new QComboBox(group);
    names->setObjectName(QStringLiteral("cbCheckTemp"));
    names->setMinimumContentsLength(20);
    // The buddy lets the &P shortcut of the caption move focus to the template combo.
    templateCaption->setBuddy(names);
    TPageCommand* get = MakeCommand(group, "sbCheckTempGet", "Ielasīt", "Ielasīt apskati no parauga");
    TPageCommand* add = MakeCommand(group, "sbCheckTempAdd", "Jauns", "Izveidot jaunu paraugu");
    TPageCommand* remove = MakeCommand(group, "sbCheckTempDel", "Dzēst", "Dzēst paraugu");
    templates->addWidget(names, 1);
    for (TPageCommand* command : {get, add, remove})
        templates->addWidget(command);
    editors->addWidget(templateCaption, 4, 0);
    editors->addLayout(templates, 4, 1, 1, 3);
    columns->addLayout(editors, 3);

    // Photos and the commands that need a check-up.
    auto* side = new QVBoxLayout;
    // CheckupEnableAll looks for the photo slots by the names lbCPhoto1 to lbCPhoto8, so the slots
    // built with the letter 'C' must carry those names.
    side->addWidget(MakePhotoSlots(group, 'C'));
    auto* disk = new QGridLayout;
    AddPageEditors(disk, group, "dsCheckup", T::PhotoDisk);
    side->addLayout(disk);
    TPageCommand* prescribe = MakeCommand(group, "sbPrescribe", "&Recepte", "Izrakstīt recepti");
    connect(prescribe, &QAbstractButton::clicked, this, [this] { sbPrescribeClick(); });
    side->addWidget(prescribe);
    side->addWidget(MakeCommand(group, "btKonsSleedz", "Konsultanta slēdziens", "Drukāt konsultanta slēdzienu"));
    side->addWidget(MakeCommand(group, "sbSoundCheckup", "Skaņa", "Apskates skaņas ieraksts"));
    side->addStretch(1);
    columns->addLayout(side, 1);
    PlaceEditorPanel(CheckupPageTag, group);

    // btCheckupClick: after the switch the controls follow the rows, the
    // suggestions and templates are read afresh.
    m_pagePreparations.insert(CheckupPageTag, [this, group, names, get, add, remove](bool switched) {
        if (!switched || !DM1)
            return;
        // The editors and commands are enabled only when the patient has at least one check-up.
        CheckupEnableAll(!DM1->setCheckup->IsEmpty());
        // Each suggestion combo is refilled from its own column of the checkup table, up to the 30
        // most frequent earlier values.
        for (const auto& [combo, column] : T::Suggestions) {
            SetSuggestions(group->findChild<QComboBox*>(QString::fromLatin1(combo)),
                FrequentValues(DM1->Hstmt1, QStringLiteral("checkup"), QString::fromLatin1(column), T::SuggestionCount, 0));
        }
        FillTemplateNames(names, T::TemplateKind, DM1->Hstmt1);
        // Reading and deleting a template need at least one to exist, while creating one is always
        // allowed.
        const bool any = names->count() > 0;
        EnableCommand(get, any);
        EnableCommand(remove, any);
        EnableCommand(add);
        EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("sbDiagKatalogs")));
        EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("sbSoundCheckup")));
    });
}

// Needs the built gbCheckup and its named children. Each one is looked up and used without a null
// check.
void TfmMain::CheckupEnableAll(bool on)
{
    QWidget* group = findChild<QWidget*>(QStringLiteral("gbCheckup"));
    for (int n = 1; n <= 8; ++n) {
        auto* slot = group->findChild<QLabel*>(QStringLiteral("lbCPhoto%1").arg(n));
        slot->setEnabled(on);
        // Disabled slots are also reset to "Nav", so photos from the previous check-up do not stay
        // shown.
        if (!on)
            slot->setText(QStringLiteral("Nav"));
    }
    // The date editor and the prescription and consultant-report commands share the photo slots'
    // state, while the other editors are left as they are.
    group->findChild<QWidget*>(QStringLiteral("edCheckDate"))->setEnabled(on);
    EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("sbPrescribe")), on);
    EnableCommand(group->findChild<QAbstractButton*>(QStringLiteral("btKonsSleedz")), on);
}

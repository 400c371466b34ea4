// The laboratory page "Laboratorija": the patient's analyses in DBGrid5
// and the result of the current one. New rows come from the laboratory
// order, which the insert command opens.
#include "mainwindow/main.h"

#include "core/common/FunkcTemplates.h"
#include "core/data/datamod.h"
#include "mainwindow/DBGrid.h"
#include "mainwindow/PageTable.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace LaboratoryPageTexts {
const QString Group = QStringLiteral(" Analīze ");
const QString Template = QStringLiteral("&Paraugs");
const QString TemplateKind = QStringLiteral("temp_labrez");

const TColumnSpec Columns[] = {
    {"Labnr", "Nr.", 40}, {"Dat", "Pasūtīts", 80}, {"Analize", "Analīze", 220}, {"Realdat", "Izpildīts", 80},
    {"Rezultats", "Rezultāts", 320}, {"Cena", "Cena", 70},
};

const TEditorSpec Editors[] = {
    {"DBEditAnalize", "Analize", "&Analīze", TEditorKind::Edit, 0, 0, 2},
    {"edLabDate", "Dat", "Pa&sūtīts", TEditorKind::DateLong, 1, 0},
    {"edLabRealDate", "Realdat", "&Izpildīts", TEditorKind::DateChecked, 1, 1},
    {"DBEditCena", "Cena", "&Cena", TEditorKind::Edit, 2, 0},
    {"DBMemo14", "Rezultats", "&Rezultāts", TEditorKind::Memo, 4, 0, 2},
};
} // namespace LaboratoryPageTexts

void TfmMain::BuildLaboratoryPage()
{
    namespace T = LaboratoryPageTexts;
    // The columns go to the page's grid before the editor panel is built below it.
    m_grids.value(LaboratoryPageTag)->SetColumnSpecs(T::Columns);
    QWidget* sheet = m_pageSheets.value(LaboratoryPageTag);
    auto* group = new QGroupBox(T::Group, sheet);
    group->setObjectName(QStringLiteral("gbLaboratory"));
    auto* columns = new QHBoxLayout(group);
    auto* editors = new QGridLayout;
    AddPageEditors(editors, group, "dsLaboratory", T::Editors);
    editors->setColumnStretch(1, 1);
    editors->setColumnStretch(3, 1);

    auto* templates = new QHBoxLayout;
    auto* templateCaption = new QLabel(T::Template, group);
    auto* names = new QComboBox(group);
    names->setObjectName(QStringLiteral("cbLabRezTemp"));
    names->setMinimumContentsLength(20);
    // The buddy makes the &Paraugs shortcut move focus to the combo box.
    templateCaption->setBuddy(names);
    TPageCommand* get = MakeCommand(group, "sbLabRezTempGet", "Ielasīt", "Ielasīt rezultātu no parauga");
    TPageCommand* add = MakeCommand(group, "sbLabRezTempAdd", "Jauns", "Izveidot jaunu paraugu");
    TPageCommand* remove = MakeCommand(group, "sbLabRezTempDel", "Dzēst", "Dzēst paraugu");
    templates->addWidget(names, 1);
    // The three commands follow the combo box in the order get, add, remove, and the combo box
    // takes the stretch.
    for (TPageCommand* command : {get, add, remove})
        templates->addWidget(command);
    editors->addWidget(templateCaption, 3, 0);
    editors->addLayout(templates, 3, 1, 1, 3);
    // The editors get three parts of the group's width, and the order column gets one.
    columns->addLayout(editors, 3);

    // The order of analyses is the page's new row: the insert command opens
    // it once the order dialog is there.
    auto* side = new QVBoxLayout;
    TPageCommand* order = MakeCommand(group, "btLabOrder", "Pasūtīt &analīzes...", "Jauns laboratorijas pasūtījums");
    // The button opens no dialog of its own; it triggers the same insert action as the main insert
    // command.
    connect(order, &QAbstractButton::clicked, this, [this] { actDBInsert->trigger(); });
    side->addWidget(order);
    side->addStretch(1);
    columns->addLayout(side, 1);
    PlaceEditorPanel(LaboratoryPageTag, group);

    // btLaboratoryClick: the result templates read afresh.
    m_pagePreparations.insert(LaboratoryPageTag, [this, names, get, add, remove, order](bool switched) {
        // The handler works only on a switch to the page and only while the data module exists;
        // otherwise the combo box keeps its old list.
        if (!switched || !DM1)
            return;
        FillTemplateNames(names, T::TemplateKind, DM1->Hstmt1);
        // Reading and deleting need at least one listed template, but a new template can always be
        // made.
        const bool any = names->count() > 0;
        EnableCommand(get, any);
        EnableCommand(remove, any);
        EnableCommand(add);
        // The order button is enabled only while the data module holds a RunLabOrderDialog that
        // converts to true.
        order->setEnabled(bool(DM1->RunLabOrderDialog));
    });
}

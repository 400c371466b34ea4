// The laboratory page "Laboratorija": the patient's analyses in DBGrid5
// and the result of the current one. New rows come from the laboratory
// order, which the insert command opens.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/NamedChild.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace LaboratoryPageTexts {
const QString Group = QStringLiteral(" Analīze ");
const QString TemplateKind = QStringLiteral("temp_labrez");
const TTemplateNames Templates
    = {"cbLabRezTemp", "sbLabRezTempGet", "sbLabRezTempAdd", "sbLabRezTempDel", "Ielasīt rezultātu no parauga"};

// The result is dated with the time it was ticked.
const TColumnSpec Columns[] = {
    {"Labnr", "Nr.", 40},
    {"Dat", "Pasūtīts", 80},
    {"Analize", "Analīze", 220},
    {"Realdat", "Izpildīts", 120},
    {"Rezultats", "Rezultāts", 320},
    {"Cena", "Cena", 70},
};

const TEditorSpec Editors[] = {
    {"DBEditAnalize", "Analize", "&Analīze", TEditorKind::Edit, 0, 0, 2},
    {"edLabDate", "Dat", "Pa&sūtīts", TEditorKind::DateLong, 1, 0},
    {"edLabRealDate", "Realdat", "&Izpildīts", TEditorKind::MomentChecked, 1, 1},
    {"DBEditCena", "Cena", "&Cena", TEditorKind::Money, 2, 0},
    {"DBMemo14", "Rezultats", "&Rezultāts", TEditorKind::Memo, 4, 0, 2},
};
} // namespace LaboratoryPageTexts

void TfmMain::BuildLaboratoryPage()
{
    namespace T = LaboratoryPageTexts;
    m_grids.value(LaboratoryPageTag)->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel(LaboratoryPageTag, "gbLaboratory", T::Group, "dsLaboratory", T::Editors);
    TPageControls& c = Controls;
    c.DBMemo14 = NamedChild<QPlainTextEdit>(panel.Group, "DBMemo14");
    c.edLabDate = NamedChild<QWidget>(panel.Group, "edLabDate");
    c.edLabRealDate = NamedChild<QWidget>(panel.Group, "edLabRealDate");
    c.LabTemplates = AddTemplateRow(panel.Editors, 3, panel.Group, T::Templates);

    // The order of analyses is the page's new row: the insert command opens
    // it once the order dialog is there.
    TPageCommand* order
        = MakeCommand(panel.Group, "btLabOrder", "Pasūtīt &analīzes...", "Jauns laboratorijas pasūtījums");
    connect(order, &QAbstractButton::clicked, this, [this] { actDBInsert->trigger(); });
    panel.Side->addWidget(order);
    FinishRecordPanel(LaboratoryPageTag, panel);

    // btLaboratoryClick: the result templates read afresh.
    m_pagePreparations.insert(LaboratoryPageTag, [this, order](bool switched) {
        if (!switched || !DM1)
            return;
        RefreshTemplateRow(Controls.LabTemplates, T::TemplateKind, DM1->Hdbc1);
        order->setEnabled(bool(DM1->RunLabOrderDialog));
    });
}

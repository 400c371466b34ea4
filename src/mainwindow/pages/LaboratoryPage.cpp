/*
 * The laboratory page: BuildControls sets the grid's columns, makes the record panel from the
 * editor specs, and adds a template row tied to the result memo and an order command that asks the
 * host to insert a record. Bind passes the module to the templates as well as to the base page.
 * Prepare acts only on a real switch of a bound page: it rereads the templates and enables the
 * order command only while the module's openers have a laboratory order.
 */
#include "mainwindow/pages/LaboratoryPage.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/editing/TextTemplates.h"
#include "mainwindow/pages/RecordPageHost.h"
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

// The memo sits in row 4 so that row 3, between the price and the result, is left for the template
// row that TTextTemplates is given.
const TEditorSpec Editors[] = {
    {"DBEditAnalize", "Analize", "&Analīze", TEditorKind::Edit, 0, 0, 2},
    {"edLabDate", "Dat", "Pa&sūtīts", TEditorKind::DateLong, 1, 0},
    {"edLabRealDate", "Realdat", "&Izpildīts", TEditorKind::MomentChecked, 1, 1},
    {"DBEditCena", "Cena", "&Cena", TEditorKind::Money, 2, 0},
    {"DBMemo14", "Rezultats", "&Rezultāts", TEditorKind::Memo, 4, 0, 2},
};
} // namespace LaboratoryPageTexts

TLaboratoryPage::TLaboratoryPage(TRecordPageHost& host)
    : TRecordPage(PageTag, host)
{
}

void TLaboratoryPage::BuildControls()
{
    namespace T = LaboratoryPageTexts;
    Grid()->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel("gbLaboratory", T::Group, "dsLaboratory", T::Editors);
    m_orderDate = NamedChild<QWidget>(panel.Group, "edLabDate");
    m_doneDate = NamedChild<QWidget>(panel.Group, "edLabRealDate");
    m_templates = new TTextTemplates(panel.Editors, 3, NamedChild<QPlainTextEdit>(panel.Group, "DBMemo14"),
        T::Templates, T::TemplateKind, &TDM1::setLaboratory, QStringLiteral("Rezultats"));

    // The order of analyses is the page's new row: the insert command opens
    // it once the order dialog is there.
    m_order = MakeCommand(panel.Group, "btLabOrder", "Pasūtīt &analīzes...", "Jauns laboratorijas pasūtījums");
    // The click only calls the host's InsertRecord; this page makes no row itself.
    connect(m_order, &QAbstractButton::clicked, this, [this] { Host().InsertRecord(); });
    panel.Side->addWidget(m_order);
    FinishRecordPanel(panel);
}

void TLaboratoryPage::Bind(TDM1& module)
{
    TRecordPage::Bind(module);
    m_templates->Bind(module);
}

// btLaboratoryClick: the result templates read afresh.
void TLaboratoryPage::Prepare(bool switched)
{
    // Module() is used below, so an unbound page returns before it.
    if (!switched || !IsBound())
        return;
    m_templates->Refresh();
    m_order->setEnabled(Module().Openers.HasLabOrder());
}

// The catalogue tree of the laboratory dialog: how it is read, shown, edited
// from its menu, stored and reset.
#include "clinical/laboratory/dialogLab.h"

#include "clinical/laboratory/LabOrderGrid.h"
#include "clinical/laboratory/TreeNodeMove.h"
#include "clinical/laboratory/dialogLabEdit.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/EODBC.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/ColumnWidths.h"

#include <QHeaderView>
#include <QMenu>

namespace LabCatalogueMenuTexts {

// These tables share one index: the name, number, colour and price columns. BuildCatalogue passes
// each width and widest value to FittingColumnWidth.
const char* const Columns[] = {"Analīžu katalogs", "#", "Krāsa", "Cena"};
const int ColumnWidths[] = {210, 45, 30, 50};
const char* const WidestValues[] = {"Eritrocītu grimšanas ātrums (EGĀ)", "36400", "S vai Za", "14.00"};
const char* const EditText = "&Rediģēt";
const char* const AddText = "&Pievienot";
const char* const AddChildText = "Pievienot &Apakš";
const char* const DeleteText = "&Dzēst";
const char* const SaveText = "&Saglabāt Izmaiņas";
const char* const DefaultText = "&Pēc Noklusēšanas";
const char* const Saved = "Izmaiņas saglabātas.";
const char* const AskDefault = "Vai vēlaties ielasīt datus pēc noklusēšanas?\nVisas izmaiņas tiks pazaudētas.";
const char* const DefaultLoaded = "Ielādēti dati pēc noklusēšanas\n"
                                  "Lai izmaiņas stātos spēkā, laboratorijas logs ir jāatver no jauna.";
// %1 is filled with the offending node's name, with its whitespace simplified.
const char* const NotRebuildable = "Katalogu nevar saglabāt: analīzes \"%1\" nosaukums sākas ar atstarpi vai "
                                   "satur rindas beigas, un pēc saglabāšanas koks neatjaunotos tāds pats.";
// %1 is filled with the path of the default catalogue file.
const char* const NoDefault = "Nav atrodams analīžu katalogs pēc noklusēšanas:\n%1";

// A price as the order grid shows it ("1,45"); a part that is no number
// (written with ".") as it stands.
QString shownPrice(const QString& price)
{
    bool ok = false;
    // Surrounding spaces are ignored when parsing, but text that is not a number comes back
    // untrimmed.
    const double value = price.trimmed().toDouble(&ok);
    return ok ? LabPriceCellText(value) : price;
}

QTreeWidgetItem* makeNode(const QString& text)
{
    // The shown columns come from SplitLabNode, while the full line under UserRole in column 0 is
    // what CatalogueLines, EditNode and tlLabDblClick read. The caller owns the item until it is
    // inserted into the tree.
    auto* item = new QTreeWidgetItem;
    const TLabNodeParts parts = SplitLabNode(text);
    item->setText(0, parts.Name);
    item->setText(1, parts.Number);
    item->setText(2, parts.Colour);
    item->setText(3, shownPrice(parts.Price));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, Qt::UserRole, text);
    return item;
}

void setNodeText(QTreeWidgetItem* item, const QString& text)
{
    // A temporary node reuses makeNode's splitting and formatting; only its four texts are copied,
    // and it is deleted. The edited item keeps its place and its children.
    QTreeWidgetItem* fresh = makeNode(text);
    for (int c = 0; c < 4; ++c)
        item->setText(c, fresh->text(c));
    item->setData(0, Qt::UserRole, text);
    delete fresh;
}

void appendLines(const QTreeWidgetItem* item, int level, QList<TLabCatalogueLine>& lines)
{
    // The walk is pre-order, with depth as the level: a top node A with child B and grandchild C
    // gives (0,A), (1,B), (2,C). ShowCatalogue rebuilds the tree from this order.
    lines.append({level, item->data(0, Qt::UserRole).toString()});
    for (int i = 0; i < item->childCount(); ++i)
        appendLines(item->child(i), level + 1, lines);
}

QAction* menuItem(QMenu* menu, const char* name, const char* text)
{
    QAction* action = menu->addAction(lv(text));
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace LabCatalogueMenuTexts

void TfmDialogLab::BuildCatalogue(QWidget* parent)
{
    // TMovableTree lets nodes be reordered by drag and drop, and each move is reported through
    // nodeMoved.
    tlLab = new TMovableTree(parent);
    tlLab->setObjectName(QStringLiteral("tlLab"));
    tlLab->setColumnCount(4);
    QStringList headings;
    for (const char* heading : LabCatalogueMenuTexts::Columns)
        headings.append(lv(heading));
    tlLab->setHeaderLabels(headings);
    const QFontMetrics metrics = tlLab->fontMetrics();
    int width = 0;
    for (int c = 0; c < 4; ++c) {
        tlLab->setColumnWidth(c,
            FittingColumnWidth(metrics, LabCatalogueMenuTexts::ColumnWidths[c], headings[c],
                QString::fromUtf8(LabCatalogueMenuTexts::WidestValues[c])));
        width += tlLab->columnWidth(c);
    }
    // The minimum width is the four fitted column widths plus 24 pixels.
    tlLab->setMinimumWidth(width + 24);
    // A wider tree gives its room to the names.
    tlLab->header()->setStretchLastSection(false);
    tlLab->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A custom policy makes the tree emit customContextMenuRequested, which opens pmLab.
    tlLab->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tlLab, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { tlLabDblClick(item); });
    connect(tlLab, &TMovableTree::nodeMoved, this, &TfmDialogLab::CatalogueChanged);

    pmLab = new QMenu(tlLab);
    pmLab->setObjectName(QStringLiteral("pmLab"));
    pmiLabEdit = LabCatalogueMenuTexts::menuItem(pmLab, "pmiLabEdit", LabCatalogueMenuTexts::EditText);
    pmiLabAdd = LabCatalogueMenuTexts::menuItem(pmLab, "pmiLabAdd", LabCatalogueMenuTexts::AddText);
    pmiLabAddChild = LabCatalogueMenuTexts::menuItem(pmLab, "pmiLabAddChild", LabCatalogueMenuTexts::AddChildText);
    pmiLabDelete = LabCatalogueMenuTexts::menuItem(pmLab, "pmiLabDelete", LabCatalogueMenuTexts::DeleteText);
    pmLab->addSeparator();
    pmiLabSave = LabCatalogueMenuTexts::menuItem(pmLab, "pmiLabSave", LabCatalogueMenuTexts::SaveText);
    pmiLabDefault = LabCatalogueMenuTexts::menuItem(pmLab, "pmiLabDefault", LabCatalogueMenuTexts::DefaultText);
    // Save stays disabled until CatalogueChanged, and it is disabled again after a save or a
    // reset.
    pmiLabSave->setEnabled(false);
    // triggered passes the chosen action, and pmiLabClick dispatches by comparing action pointers.
    connect(pmLab, &QMenu::triggered, this, [this](QAction* item) { RunGuarded([&] { pmiLabClick(item); }); });
    connect(tlLab, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Enable states are set from the current selection before the menu opens; pos is in
        // viewport coordinates, hence the mapping.
        pmLabPopup();
        pmLab->popup(tlLab->viewport()->mapToGlobal(pos));
    });
}

void TfmDialogLab::LoadCatalogue()
{
    bool found = false;
    QString text;
    try {
        // The fallback order is the stored catalogue, then the default file's text, then an empty
        // catalogue with a NoDefault message.
        text = StoredLabCatalogue(&m_practice, &found);
    } catch (const EODBC&) {
        // The practice's own catalogue cannot be read: the default serves.
        found = false;
    }
    if (!found) {
        text = DefaultLabCatalogueText();
        if (text.isEmpty())
            m_catalogueProblem = lv(LabCatalogueMenuTexts::NoDefault).arg(DefaultLabCatalogueFile());
    }
    const TLabCatalogueRead read = ReadLabCatalogue(text);
    ShowCatalogue(read.Lines);
    // A read error message replaces any NoDefault message set just above.
    if (read.ErrorLine != 0)
        m_catalogueProblem = LabCatalogueErrorMessage(read);
}

QList<TLabCatalogueLine> TfmDialogLab::CatalogueLines() const
{
    QList<TLabCatalogueLine> lines;
    for (int i = 0; i < tlLab->topLevelItemCount(); ++i)
        LabCatalogueMenuTexts::appendLines(tlLab->topLevelItem(i), 0, lines);
    return lines;
}

void TfmDialogLab::ShowCatalogue(const QList<TLabCatalogueLine>& lines)
{
    tlLab->clear();
    // The last node of each level so far: a line's parent is the last node
    // one level up.
    QList<QTreeWidgetItem*> lastAtLevel;
    for (const TLabCatalogueLine& line : lines) {
        QTreeWidgetItem* item = LabCatalogueMenuTexts::makeNode(line.Text);
        // Cutting the list to the line's level leaves only its ancestors. For levels 0, 1, 1, 0
        // (A, B, C, D), B and C become children of A and D is top-level. Each line's level must be
        // at most one above the previous line's.
        lastAtLevel.resize(line.Level);
        if (line.Level == 0)
            tlLab->addTopLevelItem(item);
        else
            lastAtLevel.last()->addChild(item);
        lastAtLevel.append(item);
    }
}

void TfmDialogLab::CatalogueChanged()
{
    pmiLabSave->setEnabled(true);
}

void TfmDialogLab::pmLabPopup()
{
    // Add stays enabled at all times, because with no selection it adds a top-level node.
    const bool selected = tlLab->currentItem() != nullptr;
    pmiLabEdit->setEnabled(selected);
    pmiLabAddChild->setEnabled(selected);
    pmiLabDelete->setEnabled(selected);
}

void TfmDialogLab::pmiLabClick(QAction* item)
{
    QTreeWidgetItem* node = tlLab->currentItem();
    // Edit, Add child and Delete check for a current node again here, not only in pmLabPopup.
    if (item == pmiLabEdit && node)
        EditNode(node);
    else if (item == pmiLabAdd)
        AddNode(false);
    else if (item == pmiLabAddChild && node)
        AddNode(true);
    else if (item == pmiLabDelete && node) {
        // Deleting the item removes it, with its whole subtree, from the tree.
        delete node;
        CatalogueChanged();
    } else if (item == pmiLabSave)
        SaveCatalogue();
    else if (item == pmiLabDefault)
        RestoreDefaultCatalogue();
}

void TfmDialogLab::EditNode(QTreeWidgetItem* node)
{
    TfmDlgLabEdit edit(this);
    // The editor opens with the node's current parts; on OK, NodeText becomes the node's new full
    // line.
    edit.SetNode(SplitLabNode(node->data(0, Qt::UserRole).toString()));
    if (edit.exec() != QDialog::Accepted)
        return;
    LabCatalogueMenuTexts::setNodeText(node, edit.NodeText());
    CatalogueChanged();
}

void TfmDialogLab::AddNode(bool asChild)
{
    TfmDlgLabEdit edit(this);
    if (edit.exec() != QDialog::Accepted)
        return;
    QTreeWidgetItem* item = LabCatalogueMenuTexts::makeNode(edit.NodeText());
    QTreeWidgetItem* selected = tlLab->currentItem();
    // With asChild the item goes under the selection, which pmiLabClick has ensured exists.
    // Otherwise it is appended as the last sibling in the selection's parent, or at the top level.
    if (asChild) {
        selected->addChild(item);
        selected->setExpanded(true);
    } else if (selected && selected->parent()) {
        selected->parent()->addChild(item);
    } else {
        tlLab->addTopLevelItem(item);
    }
    // The new node becomes current, so the next menu action works on it.
    tlLab->setCurrentItem(item);
    CatalogueChanged();
}

void TfmDialogLab::SaveCatalogue()
{
    const QList<TLabCatalogueLine> lines = CatalogueLines();
    for (const TLabCatalogueLine& line : lines) {
        // Each line is checked alone at level 0, so the message names the first line that would
        // not read back the same; nothing is stored if any line fails.
        if (!LabCatalogueRebuilds({{0, line.Text}})) {
            AppMessageBox::error(
                lv(LabCatalogueMenuTexts::NotRebuildable).arg(SplitLabNode(line.Text).Name.simplified()), this);
            return;
        }
    }
    StoreLabCatalogue(&m_practice, LabCatalogueText(lines));
    AppMessageBox::information(lv(LabCatalogueMenuTexts::Saved), this);
    pmiLabSave->setEnabled(false);
}

void TfmDialogLab::RestoreDefaultCatalogue()
{
    // Only the stored copy is deleted, and the tree on screen stays as it is. The next
    // LoadCatalogue finds nothing stored and uses the default.
    if (!AppMessageBox::askYesNo(lv(LabCatalogueMenuTexts::AskDefault), this))
        return;
    DeleteStoredLabCatalogue(&m_practice);
    AppMessageBox::information(lv(LabCatalogueMenuTexts::DefaultLoaded), this);
    // Save is turned off so the tree still shown is not stored back unless it is edited again.
    pmiLabSave->setEnabled(false);
}

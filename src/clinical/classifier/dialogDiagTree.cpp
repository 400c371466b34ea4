/*
 * A modal dialog for picking one classifier entry: a search page and two trees that are read level
 * by level from the reference connection. Each non-spontaneous show restores the placement, resets
 * the search place and reads the top levels if the diagnosis tree is still empty. A tree expand
 * replaces a placeholder child with the rows below that node. A pick comes from a tree
 * double-click, the shared popup menu or a search-row double-click. It fills the public result
 * members and accepts the dialog, and done stores the placement on the way out. A width change is
 * passed on to both trees' name columns.
 */
#include "clinical/classifier/dialogDiagTree.h"

#include "core/common/Funkc_formsize.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set and cleared by the program's long-lived objects; null before they make the dialog and after
// they destroy it.
TfmDialogDiagTree* fmDialogDiagTree = nullptr;

namespace DiagTreeTexts {

const char* const Caption = "Diagnožu klasifikācija";
const char* const SearchPage = "Meklēt";
const char* const DiagnosisPage = "Diagnožu koks";
const char* const ProcedurePage = "Manipulāciju koks";
const char* const FindLabel = "&Ko meklēt";
const char* const FindButton = "&Meklēt";
const char* const WhereLabel = "K&ur meklēt";
// In the order of TClassifierSearch.
const char* const WhereItems[] = {"Diagnozes", "Diagnozes kods", "Manipulācijas", "Manipulācijas kods"};
const char* const GridTitles[] = {"Kods", "Nosaukums"};
const char* const NameTitle = "Nosaukums";
const char* const CodeTitle = "Kods";
const char* const PointsTitle = "Punkti";
const char* const InsertItem = "Ievietot";
const char* const LoadFailed = "Neizdodas ielasīt diagnožu/manipulāciju klasifikatoru.";
const char* const SearchFailed = "Kļūda meklēšanā.";
const char* const NothingFound = "Nav atrasts kods/diagnoze/manipulācija.";

} // namespace DiagTreeTexts

namespace {

// Where a tree node keeps the key of its row; a placeholder child that
// stands for rows not read yet has none.
constexpr int DiagTreeIdRole = Qt::UserRole;
// Where a search row keeps its kind and points.
constexpr int DiagTreeKindRole = Qt::UserRole;
// One above the kind role, because the kind and the points both sit on the same code cell of a
// search row.
constexpr int DiagTreePointsRole = Qt::UserRole + 1;

// The points column exists only in the procedure tree; the diagnosis tree has two columns.
enum DiagTreeColumn { DiagTreeNameColumn = 0, DiagTreeCodeColumn = 1, DiagTreePointsColumn = 2 };

// Keeps the wait cursor for one scope and restores it even when the scope is left by an exception.
class DiagTreeWaitCursor {
public:
    DiagTreeWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~DiagTreeWaitCursor() { QApplication::restoreOverrideCursor(); }
    DiagTreeWaitCursor(const DiagTreeWaitCursor&) = delete;
    DiagTreeWaitCursor& operator=(const DiagTreeWaitCursor&) = delete;
};

// Holds a tree's repaint back while its items change.
class DiagTreeUpdateScope {
public:
    explicit DiagTreeUpdateScope(QTreeWidget* tree)
        : m_tree(tree)
    {
        m_tree->setUpdatesEnabled(false);
    }
    ~DiagTreeUpdateScope() { m_tree->setUpdatesEnabled(true); }
    DiagTreeUpdateScope(const DiagTreeUpdateScope&) = delete;
    DiagTreeUpdateScope& operator=(const DiagTreeUpdateScope&) = delete;

private:
    QTreeWidget* m_tree;
};

// Each real item gets its node id stored, even an id of 0, so only a missing value marks a
// placeholder. A null item is not a placeholder.
bool diagTreeIsPlaceholder(const QTreeWidgetItem* item)
{
    return item && !item->data(DiagTreeNameColumn, DiagTreeIdRole).isValid();
}

} // namespace

// The search page is built first, so it is the first tab and the page a fresh dialog opens on.
TfmDialogDiagTree::TfmDialogDiagTree(THdbc& reference, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_reference(reference)
{
    using namespace DiagTreeTexts;
    setObjectName(QStringLiteral("fmDialogDiagTree"));
    setWindowTitle(lv(Caption));
    setSizeGripEnabled(true);
    setMinimumSize(230, 200);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    BuildSearchPage();
    tsDiag = new QWidget;
    tsDiag->setObjectName(QStringLiteral("tsDiag"));
    PageControl1->addTab(tsDiag, lv(DiagnosisPage));
    // The widths are given per column, in the same order as the titles.
    tlDiag = BuildTree(tsDiag, "tlDiag", {lv(NameTitle), lv(CodeTitle)}, {450, 70});
    tsManip = new QWidget;
    tsManip->setObjectName(QStringLiteral("tsManip"));
    PageControl1->addTab(tsManip, lv(ProcedurePage));
    tlManip = BuildTree(tsManip, "tlManip", {lv(NameTitle), lv(CodeTitle), lv(PointsTitle)}, {420, 45, 55});

    // One menu serves both trees; miDiagClick works out the tree from the current page.
    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    QAction* miDiag = pmTree->addAction(lv(InsertItem));
    miDiag->setObjectName(QStringLiteral("miDiag"));
    connect(miDiag, &QAction::triggered, this, &TfmDialogDiagTree::miDiagClick);

    connect(tlDiag, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { tlDiagDblClick(item); });
    connect(tlManip, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { tlManipDblClick(item); });

    // Resizing before the first show must not change the name columns, so the width is taken as
    // the baseline after the resize.
    resize(600, 440);
    m_lastWidth = width();
}

void TfmDialogDiagTree::BuildSearchPage()
{
    using namespace DiagTreeTexts;
    tsSearch = new QWidget;
    tsSearch->setObjectName(QStringLiteral("tsSearch"));
    PageControl1->addTab(tsSearch, lv(SearchPage));

    edFind = new QLineEdit(tsSearch);
    edFind->setObjectName(QStringLiteral("edFind"));
    Button1 = new QPushButton(lv(FindButton), tsSearch);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button, it also runs the search when Enter is pressed in the find field.
    Button1->setDefault(true);
    cbWhere = new QComboBox(tsSearch);
    cbWhere->setObjectName(QStringLiteral("cbWhere"));
    for (const char* item : WhereItems)
        cbWhere->addItem(lv(item));
    // Rows come only with a search's results.
    asgDiag = new QTableWidget(0, 2, tsSearch);
    asgDiag->setObjectName(QStringLiteral("asgDiag"));
    asgDiag->setHorizontalHeaderLabels({lv(GridTitles[0]), lv(GridTitles[1])});
    asgDiag->setSelectionBehavior(QAbstractItemView::SelectRows);
    asgDiag->setSelectionMode(QAbstractItemView::SingleSelection);
    asgDiag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asgDiag->verticalHeader()->hide();
    // A line of text a row, as in the record grids: a search shows many.
    asgDiag->verticalHeader()->setDefaultSectionSize(asgDiag->fontMetrics().height() + 4);
    asgDiag->horizontalHeader()->setStretchLastSection(true);
    asgDiag->setColumnWidth(0, 80);

    auto* findLabel = new QLabel(lv(FindLabel), tsSearch);
    findLabel->setBuddy(edFind);
    auto* whereLabel = new QLabel(lv(WhereLabel), tsSearch);
    whereLabel->setBuddy(cbWhere);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(edFind, 1);
    findRow->addWidget(Button1);
    auto* page = new QVBoxLayout(tsSearch);
    page->addWidget(findLabel);
    page->addLayout(findRow);
    page->addWidget(whereLabel);
    page->addWidget(cbWhere);
    page->addWidget(asgDiag, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    // Each cell of a row leads to the same pick; the column that was clicked is ignored.
    connect(asgDiag, &QTableWidget::cellDoubleClicked, this, &TfmDialogDiagTree::asgDiagDblClickCell);
}

// The number of titles sets the column count. Widths beyond the titles would apply to columns that
// do not exist.
QTreeWidget* TfmDialogDiagTree::BuildTree(QWidget* page, const char* name, const QStringList& titles,
    const QList<int>& widths)
{
    auto* tree = new QTreeWidget(page);
    tree->setObjectName(QLatin1String(name));
    tree->setColumnCount(int(titles.size()));
    tree->setHeaderLabels(titles);
    for (int c = 0; c < widths.size(); ++c)
        tree->setColumnWidth(c, widths[c]);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Expanding a node is what triggers reading its children (TreeListExpanding).
    connect(tree, &QTreeWidget::itemExpanded, this, &TfmDialogDiagTree::TreeListExpanding);
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
        // A right-click makes the row under the cursor current, so that the menu acts on that row.
        // A click on empty space keeps the earlier current row, and miDiagClick then acts only if
        // that row is still selected.
        if (QTreeWidgetItem* item = tree->itemAt(at))
            tree->setCurrentItem(item);
        pmTree->popup(tree->viewport()->mapToGlobal(at));
    });
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree);
    return tree;
}

// Hands out the reference connection given at construction; the dialog never owns it.
THdbc* TfmDialogDiagTree::Connection() const
{
    return &m_reference;
}

// Only shows made by the program reach FormShow; a show that comes from the window system, such as
// restoring a minimized window, does not.
void TfmDialogDiagTree::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfmDialogDiagTree::FormShow()
{
    // The baseline is taken before the stored placement is applied, so a restored width that
    // differs is passed on to the name columns by resizeEvent.
    m_lastWidth = width();
    RestoreFormPlacement(this);
    // Each show starts the search on the first place, diagnosis names.
    cbWhere->setCurrentIndex(0);
    // The doctor types what to look for at once; an earlier search text is
    // replaced by the first key.
    if (PageControl1->currentWidget() == tsSearch) {
        edFind->setFocus(Qt::ActiveWindowFocusReason);
        // Selected once the window is up: showing it takes a selection away.
        QTimer::singleShot(0, edFind, &QLineEdit::selectAll);
    }
    // The trees are read once per run; a failed first read is tried again.
    if (tlDiag->topLevelItemCount() > 0)
        return;
    // The wait cursor lives inside the try, so it is gone before the error box appears. A failure
    // in Disconnect shows the same load message.
    try {
        DiagTreeWaitCursor wait;
        Connection()->Disconnect();
        LoadTopLevels();
    } catch (const EODBC&) {
        AppMessageBox::error(lv(DiagTreeTexts::LoadFailed), this);
    }
}

// A tree that already has rows is skipped. If the diagnosis read throws, the procedure tree is not
// tried on that show.
void TfmDialogDiagTree::LoadTopLevels()
{
    for (QTreeWidget* tree : {tlDiag, tlManip}) {
        if (tree->topLevelItemCount() > 0)
            continue;
        DiagTreeUpdateScope update(tree);
        LoadClassifierLevel(tree, nullptr);
    }
}

// The parent's stored id selects the level, and parent id 0 gives the top level. A node that has
// children gets one empty placeholder child, so it shows an expand mark without its rows being
// read. For example, a row with ChildCount 3 gets one placeholder now and its three real children
// on first expand.
void TfmDialogDiagTree::LoadClassifierLevel(QTreeWidget* tree, QTreeWidgetItem* parent)
{
    const int parentId = parent ? parent->data(DiagTreeNameColumn, DiagTreeIdRole).toInt() : 0;
    const bool procedures = tree == tlManip;
    const QList<TClassifierNode> nodes = ReadClassifierLevel(Connection(),
        procedures ? TClassifierTree::Procedures : TClassifierTree::Diagnoses, parentId);
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (const TClassifierNode& node : nodes) {
        QStringList columns{node.Name, node.Code};
        if (procedures)
            columns.append(node.Points);
        auto* item = new QTreeWidgetItem(columns);
        item->setData(DiagTreeNameColumn, DiagTreeIdRole, node.Id);
        if (node.ChildCount > 0)
            item->addChild(new QTreeWidgetItem);
        items.append(item);
    }
    // The items are added in one call, not one by one.
    if (parent)
        parent->addChildren(items);
    else
        tree->addTopLevelItems(items);
}

// Acts only while the first child is still a placeholder. Once real children are in place, later
// expands of the same node read nothing.
void TfmDialogDiagTree::TreeListExpanding(QTreeWidgetItem* item)
{
    if (!item || item->childCount() == 0 || !diagTreeIsPlaceholder(item->child(0)))
        return;
    QTreeWidget* tree = item->treeWidget();
    DiagTreeUpdateScope update(tree);
    // takeChildren only detaches the placeholder, so qDeleteAll frees it.
    qDeleteAll(item->takeChildren());
    // A failure leaves the node without children for the rest of the run.
    RunGuarded([&] { LoadClassifierLevel(tree, item); });
}

// A node that has not been expanded yet still holds its placeholder, so its child count is 1 and
// it is not picked.
void TfmDialogDiagTree::tlDiagDblClick(QTreeWidgetItem* item)
{
    // A node with children only opens or closes.
    if (item && item->childCount() == 0)
        PickNode(tlDiag, item);
}

void TfmDialogDiagTree::tlManipDblClick(QTreeWidgetItem* item)
{
    if (item && item->childCount() == 0)
        PickNode(tlManip, item);
}

// On the search page neither tree applies, so the menu does nothing there.
void TfmDialogDiagTree::miDiagClick()
{
    QWidget* page = PageControl1->currentWidget();
    QTreeWidget* tree = page == tsDiag ? tlDiag : page == tsManip ? tlManip : nullptr;
    if (!tree)
        return;
    QTreeWidgetItem* item = tree->currentItem();
    // A current row that is no longer selected is not picked.
    if (item && item->isSelected())
        PickNode(tree, item);
}

// Only the procedure tree passes points; the diagnosis tree's name and code columns are read the
// same way for both trees.
void TfmDialogDiagTree::PickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (diagTreeIsPlaceholder(item))
        return;
    if (tree == tlDiag)
        PickDiagnosis(item->text(DiagTreeNameColumn), item->text(DiagTreeCodeColumn));
    else
        PickProcedure(item->text(DiagTreeNameColumn), item->text(DiagTreeCodeColumn), item->text(DiagTreePointsColumn));
}

// Both pick paths end by accepting the dialog, so callers see Accepted only after the result
// members are set.
void TfmDialogDiagTree::PickDiagnosis(const QString& name, const QString& code)
{
    IsDiagnosis = true;
    ResultName = name;
    // A group's code is the range of its codes, nothing to write down.
    ResultCode = code.startsWith(u'(') ? QString() : code;
    done(QDialog::Accepted);
}

// Points are trimmed and then parsed. For example, " 12 " gives 12, while an empty value or "1.5"
// gives 0.
void TfmDialogDiagTree::PickProcedure(const QString& name, const QString& code, const QString& points)
{
    IsDiagnosis = false;
    ResultName = name;
    ResultCode = code;
    bool ok = false;
    const int value = points.trimmed().toInt(&ok);
    ResultPoints = ok ? value : 0;
    done(QDialog::Accepted);
}

// A row not filled by ShowHits carries no kind, so it is ignored. A true kind means a diagnosis
// row.
void TfmDialogDiagTree::asgDiagDblClickCell(int row, int)
{
    const QTableWidgetItem* codeCell = asgDiag->item(row, 0);
    const QTableWidgetItem* nameCell = asgDiag->item(row, 1);
    if (!codeCell || !nameCell || !codeCell->data(DiagTreeKindRole).isValid())
        return;
    if (codeCell->data(DiagTreeKindRole).toBool())
        PickDiagnosis(nameCell->text(), codeCell->text());
    else
        PickProcedure(nameCell->text(), codeCell->text(), codeCell->data(DiagTreePointsRole).toString());
}

// The index is clamped to the four search places, so -1 (no selection) becomes 0, diagnosis names.
void TfmDialogDiagTree::Button1Click()
{
    using namespace DiagTreeTexts;
    const auto where = TClassifierSearch(qBound(0, cbWhere->currentIndex(), 3));
    QList<TClassifierHit> hits;
    {
        DiagTreeWaitCursor wait;
        try {
            hits = SearchClassifier(Connection(), where, edFind->text());
        } catch (const EODBC&) {
            AppMessageBox::error(lv(SearchFailed), this);
            // After an error the table keeps the rows of the previous search.
            return;
        }
        ShowHits(hits);
    }
    // The warning comes after the wait cursor is gone, so it shows with the normal cursor.
    if (hits.isEmpty())
        AppMessageBox::warning(lv(NothingFound), this);
}

void TfmDialogDiagTree::ShowHits(const QList<TClassifierHit>& hits)
{
    asgDiag->setUpdatesEnabled(false);
    // Nothing found shows no row at all, not an empty one.
    asgDiag->setRowCount(0);
    asgDiag->setRowCount(int(hits.size()));
    for (int row = 0; row < hits.size(); ++row) {
        const TClassifierHit& hit = hits[row];
        auto* code = new QTableWidgetItem(hit.Code);
        // The kind and points go on the code cell, where asgDiagDblClickCell reads them back.
        code->setData(DiagTreeKindRole, hit.IsDiagnosis);
        code->setData(DiagTreePointsRole, hit.Points);
        asgDiag->setItem(row, 0, code);
        asgDiag->setItem(row, 1, new QTableWidgetItem(hit.Name));
    }
    asgDiag->setUpdatesEnabled(true);
}

// The whole width change goes to the name column of both trees, with a floor of 40 pixels. For
// example, widening from 600 to 700 takes a 450-pixel name column to 550, and narrowing by 500
// takes it to 40.
void TfmDialogDiagTree::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int difference = width() - m_lastWidth;
    if (difference != 0) {
        for (QTreeWidget* tree : {tlDiag, tlManip})
            tree->setColumnWidth(DiagTreeNameColumn, std::max(40, tree->columnWidth(DiagTreeNameColumn) + difference));
    }
    m_lastWidth = width();
}

// Picks, accept and reject all end here, so the placement is stored on every close before the
// dialog result is set.
void TfmDialogDiagTree::done(int result)
{
    // A placement that cannot be stored is shown; the window closes.
    RunGuarded([this] { SaveFormPlacement(this); });
    QDialog::done(result);
}

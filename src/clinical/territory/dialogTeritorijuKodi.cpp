/*
 * Shows the territory classifier from the reference database as a tree that is loaded level by
 * level, and on OK writes the chosen node's code into the patient dataset's Addrcode field. The
 * first show reads the top level. Each territory with sub-territories gets an empty placeholder
 * child, so that it can be expanded; expanding replaces the placeholder with the real level, read
 * by the same query. Closing goes through done, which runs FormClose under RunGuarded and closes
 * only when that succeeds. The patient row is put into edit mode but not posted.
 */
#include "clinical/territory/dialogTeritorijuKodi.h"

#include "core/errors/ApplicationErrors.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/AppMessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TerritoryTexts {

const char* const Caption = "Teritoriju kodi";
const char* const Columns[] = {"Teritorija", "Kods"};
const int Widths[] = {175, 70};
const char* const OkText = "&Labi";
const char* const CancelText = "Atcelt";
const char* const ReadFailed = "Neizdodas ielasīt teritoriālo klasifikatoru.";
// Joins the parts of a node's stored text. The key comes last, so section(-1) gets it back even
// when the name holds this character.
const QChar Separator = u'&';
constexpr int DefaultHeight = 380;
// The tree column that shows the code.
constexpr int CodeColumn = 1;

} // namespace TerritoryTexts

// Name A, code 01 and id 5 give "A&01&5".
QString TerritoryNodeText(const QString& territory, const QString& code, const QString& id)
{
    const QChar sep = TerritoryTexts::Separator;
    return territory + sep + code + sep + id;
}

TfmDlgTeritorijuKodi::TfmDlgTeritorijuKodi(THdbc& reference, TOEDataSet& patients, QWidget* owner)
    : QDialog(owner)
    , m_reference(reference)
    , m_patients(patients)
{
    setObjectName(QStringLiteral("fmDlgTeritorijuKodi"));
    setWindowTitle(QString::fromUtf8(TerritoryTexts::Caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    tlTeritor = new QTreeWidget(this);
    tlTeritor->setObjectName(QStringLiteral("tlTeritor"));
    tlTeritor->setColumnCount(2);
    tlTeritor->setHeaderLabels(
        {QString::fromUtf8(TerritoryTexts::Columns[0]), QString::fromUtf8(TerritoryTexts::Columns[1])});
    tlTeritor->setColumnWidth(0, TerritoryTexts::Widths[0]);
    tlTeritor->setColumnWidth(1, TerritoryTexts::Widths[1]);
    // The name column takes any extra width, and the code column keeps its 70.
    tlTeritor->header()->setStretchLastSection(false);
    tlTeritor->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tlTeritor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tlTeritor->setSelectionBehavior(QAbstractItemView::SelectRows);
    tlTeritor->setAllColumnsShowFocus(true);
    // 175 + 70 + 30 gives a 275-pixel minimum, so both columns fit.
    tlTeritor->setMinimumWidth(TerritoryTexts::Widths[0] + TerritoryTexts::Widths[1] + 30);
    // Expansion is the only thing that loads a deeper level. Errors thrown while loading reach
    // RunGuarded instead of leaving the signal handler.
    connect(tlTeritor, &QTreeWidget::itemExpanded, this,
        [this](QTreeWidgetItem* node) { RunGuarded([&] { tlTeritorExpanding(node); }); });
    // A double click accepts, so done then runs FormClose with the clicked node as the current
    // item.
    connect(tlTeritor, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    layout->addWidget(tlTeritor, 1);

    auto* buttons = new QDialogButtonBox(this);
    btOK = buttons->addButton(QString::fromUtf8(TerritoryTexts::OkText), QDialogButtonBox::AcceptRole);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = buttons->addButton(QString::fromUtf8(TerritoryTexts::CancelText), QDialogButtonBox::RejectRole);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(sizeHint().width(), TerritoryTexts::DefaultHeight);
}

void TfmDlgTeritorijuKodi::showEvent(QShowEvent* event)
{
    // The tree is filled only on the first show; showing the dialog again does not add the top
    // level a second time.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfmDlgTeritorijuKodi::FormShow()
{
    // On an EODBC error the cursor and repainting are restored, the message is shown, and the
    // dialog stays open with whatever was loaded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The first statement opens the reference database afresh.
        m_reference.Disconnect();
        // Repainting is switched off while the items are added and switched back on in both the
        // normal path and the error path.
        tlTeritor->setUpdatesEnabled(false);
        LoadTerritoryLevel(nullptr);
        tlTeritor->setUpdatesEnabled(true);
    } catch (const EODBC&) {
        tlTeritor->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        AppMessageBox::error(QString::fromUtf8(TerritoryTexts::ReadFailed), this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TfmDlgTeritorijuKodi::LoadTerritoryLevel(QTreeWidgetItem* node)
{
    // The top level is asked for with pid 0. For a node, the key is the last part of its stored
    // text: "A&01&5" gives 5.
    const QString parentId
        = node ? node->data(0, Qt::UserRole).toString().section(TerritoryTexts::Separator, -1) : QStringLiteral("0");
    // Each row brings the name, code, id and number of children, ordered by id; the child count
    // alone decides whether a placeholder is added.
    const QList<QVariantList> rows = Sql::Rows(&m_reference,
        QStringLiteral("select teritorija, kods, id, (select count(*) from pagasti a where a.pid = b.id)"
                       " from pagasti b where b.pid = :pid order by b.id"),
        {{QStringLiteral("pid"), parentId.toLongLong()}});
    // Counts only queries that returned, since a failing query throws before this line; the top
    // level counts too.
    ++LevelsRead;
    QList<QTreeWidgetItem*> items;
    for (const QVariantList& row : rows) {
        const QString name = row.value(0).toString();
        const QString code = row.value(1).toString();
        auto* item = new QTreeWidgetItem;
        item->setText(0, name);
        item->setText(TerritoryTexts::CodeColumn, code);
        item->setData(0, Qt::UserRole, TerritoryNodeText(name, code, row.value(2).toString()));
        // A level not read yet shows a placeholder child, so that it can open.
        if (row.value(3).toInt() > 0)
            item->addChild(new QTreeWidgetItem);
        items.append(item);
    }
    // A null node means the top level.
    if (node)
        node->addChildren(items);
    else
        tlTeritor->addTopLevelItems(items);
}

void TfmDlgTeritorijuKodi::tlTeritorExpanding(QTreeWidgetItem* node)
{
    // A real child always carries its joined text in UserRole, and a placeholder carries none. So
    // only a first expansion of a node with a placeholder goes on; childless nodes and nodes
    // already loaded return here.
    if (node->childCount() == 0 || !node->child(0)->data(0, Qt::UserRole).toString().isEmpty())
        return;
    tlTeritor->setUpdatesEnabled(false);
    // The placeholder goes before the load. If the load throws, the node is left with no children,
    // and later expansions return at the check above.
    qDeleteAll(node->takeChildren());
    try {
        LoadTerritoryLevel(node);
    } catch (...) {
        tlTeritor->setUpdatesEnabled(true);
        throw;
    }
    tlTeritor->setUpdatesEnabled(true);
}

void TfmDlgTeritorijuKodi::FormClose(int result)
{
    // Cancel, Escape or any close other than accept writes nothing.
    if (result != QDialog::Accepted)
        return;
    const QTreeWidgetItem* node = tlTeritor->currentItem();
    // Needs both a current item and a selected one; a tree can have a current item with no
    // selection.
    if (!node || !node->isSelected())
        return;
    // When the row cannot enter edit mode, nothing is written, and the dialog still closes because
    // no exception is thrown.
    if (!m_patients.IsEditing() && !m_patients.Edit())
        return;
    // The code column holds the code whole; the node's joined text cannot
    // give it back when the territory's name itself holds "&".
    m_patients.FieldByName(QStringLiteral("Addrcode"))->SetAsString(node->text(TerritoryTexts::CodeColumn));
}

void TfmDlgTeritorijuKodi::done(int result)
{
    // When FormClose throws, RunGuarded returns false and the dialog stays open with the choice
    // intact.
    if (!RunGuarded([&] { FormClose(result); }))
        return;
    QDialog::done(result);
}

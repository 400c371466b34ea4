/*
 * Lets the user move a tree node, with its subtree, by dragging it within the same tree.
 * TMovableTree starts the drag itself once the mouse has moved far enough from a press on a node,
 * and it accepts only drags whose source is this tree. On the drop, DropSelectedAt uses
 * DropPlaceAt to pick the place and MoveTreeNode to move the current node. The drag data names no
 * node: the current item is what moves, and nodeMoved is emitted only after a successful move.
 */
#include "clinical/laboratory/TreeNodeMove.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

namespace TreeMoveTexts {

// Only the type is set, with empty data; drops are accepted by their source, not by this type.
const QString MimeType = QStringLiteral("application/x-ordivale-tree-node");
constexpr int ScrollMargin = 16;

// Also true when item is root itself.
bool isInSubtree(const QTreeWidgetItem* item, const QTreeWidgetItem* root)
{
    for (const QTreeWidgetItem* p = item; p; p = p->parent())
        if (p == root)
            return true;
    return false;
}

void takeOut(QTreeWidget* tree, QTreeWidgetItem* node)
{
    if (QTreeWidgetItem* parent = node->parent())
        parent->removeChild(node);
    else
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(node));
}

} // namespace TreeMoveTexts

bool MoveTreeNode(QTreeWidget* tree, QTreeWidgetItem* node, QTreeWidgetItem* target, TTreeDropPlace place)
{
    if (!node || place == TTreeDropPlace::Nowhere)
        return false;
    // A drop on the node itself or on one of its descendants is refused, because the node cannot
    // be placed inside its own subtree.
    if (place != TTreeDropPlace::Empty && (!target || TreeMoveTexts::isInSubtree(target, node)))
        return false;
    const bool wasExpanded = node->isExpanded();
    // The node is taken out before the target's index is read, so that index is right when node
    // and target share a parent.
    TreeMoveTexts::takeOut(tree, node);
    switch (place) {
    case TTreeDropPlace::OnNode:
        target->addChild(node);
        break;
    case TTreeDropPlace::OnIndent:
        // OnIndent puts the node just before the target, among the target's siblings.
        if (QTreeWidgetItem* parent = target->parent())
            parent->insertChild(parent->indexOfChild(target), node);
        else
            tree->insertTopLevelItem(tree->indexOfTopLevelItem(target), node);
        break;
    default:
        // Empty appends the node as the last top-level item.
        tree->addTopLevelItem(node);
        break;
    }
    node->setExpanded(wasExpanded);
    tree->setCurrentItem(node);
    return true;
}

TMovableTree::TMovableTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

TTreeDropPlace TMovableTree::DropPlaceAt(const QPoint& pos, QTreeWidgetItem** target) const
{
    *target = itemAt(pos);
    if (!*target)
        return TTreeDropPlace::Empty;
    const QRect node = visualItemRect(*target);
    // To the left of column 0's text lies the indentation and branch area, so a drop there places
    // the node before the target, and a drop on the row places it inside the target.
    const int textLeft = visualRect(indexFromItem(*target, 0)).left();
    if (pos.x() < textLeft)
        return TTreeDropPlace::OnIndent;
    if (node.contains(pos))
        return TTreeDropPlace::OnNode;
    return TTreeDropPlace::Nowhere;
}

bool TMovableTree::DropSelectedAt(const QPoint& pos)
{
    QTreeWidgetItem* node = currentItem();
    // Only a node that is both current and selected is moved.
    if (!node || !node->isSelected())
        return false;
    QTreeWidgetItem* target = nullptr;
    const TTreeDropPlace place = DropPlaceAt(pos, &target);
    if (!MoveTreeNode(this, node, target, place))
        return false;
    emit nodeMoved();
    return true;
}

void TMovableTree::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    // A drag can start only from a press on a node; mouseMoveEvent checks this flag.
    m_pressedOnNode = itemAt(m_pressPos) != nullptr;
    // The right button selects the node under the mouse before the menu.
    if (event->button() == Qt::RightButton) {
        // The base handler is not called for the right button, so a right click makes the node
        // current but never starts a drag.
        if (QTreeWidgetItem* item = itemAt(m_pressPos))
            setCurrentItem(item);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TMovableTree::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedOnNode && event->buttons() != Qt::NoButton
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= DragStartDistance) {
        // Cleared here so that one press starts at most one drag.
        m_pressedOnNode = false;
        startDrag(Qt::MoveAction);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TMovableTree::startDrag(Qt::DropActions)
{
    if (!currentItem())
        return;
    // The drop moves the node itself; the drag carries only its mark.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(TreeMoveTexts::MimeType, QByteArray());
    drag->setMimeData(data);
    // exec runs until the drop or cancel; by the time it returns, dropEvent has already moved the
    // node.
    drag->exec(Qt::MoveAction);
}

void TMovableTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMovableTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Near the top or bottom edge the tree scrolls, so that a node can be
    // carried to a place out of sight.
    const int y = event->position().toPoint().y();
    QScrollBar* bar = verticalScrollBar();
    // Each drag move event within ScrollMargin pixels of the top or bottom edge scrolls the tree
    // by one single step.
    if (y < TreeMoveTexts::ScrollMargin)
        bar->setValue(bar->value() - bar->singleStep());
    else if (y > viewport()->height() - TreeMoveTexts::ScrollMargin)
        bar->setValue(bar->value() + bar->singleStep());
}

void TMovableTree::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    DropSelectedAt(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

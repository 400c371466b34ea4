#pragma once

#include <QPoint>
#include <QTreeWidget>

// Where a dragged node lands, by the spot it is dropped on.
enum class TTreeDropPlace {
    OnNode,   // the node or its icon: the moved node becomes its last child
    OnIndent, // the indent left of a node: inserted before that node
    Empty,    // below the last row: the last node of the top level
    Nowhere,  // anywhere else: nothing moves
};

// Moves the node with its subtree to the place by the target node (none for
// Empty) and selects it. A node is never moved into its own subtree: then,
// and for Nowhere, nothing changes and false comes back.
bool MoveTreeNode(QTreeWidget* tree, QTreeWidgetItem* node, QTreeWidgetItem* target, TTreeDropPlace place);

// A tree whose nodes the user rearranges by drag and drop within it. A right
// click selects the node under the mouse; a drag begins once the mouse has
// moved 3 pixels with a button held on a node, and only drops from the same
// tree are taken.
class TMovableTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TMovableTree(QWidget* parent = nullptr);

    // The place a drop at this viewport position would take, and its node.
    TTreeDropPlace DropPlaceAt(const QPoint& pos, QTreeWidgetItem** target) const;
    // Drops the selected node at a viewport position, as a drop there does.
    bool DropSelectedAt(const QPoint& pos);

    static constexpr int DragStartDistance = 3;

signals:
    // A node was moved by a drop.
    void nodeMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint m_pressPos;
    bool m_pressedOnNode = false;
};

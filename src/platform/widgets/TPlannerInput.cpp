// The planner's mouse, keys and in-place editing.
#include "platform/widgets/TPlanner.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {
// Pixels from an item's top or bottom edge where a drag sizes it.
constexpr int PlannerEdgeGrip = 4;
// Rows scrolled per wheel notch; one notch up moves the top row 3 slots toward the start of the
// day.
constexpr int PlannerWheelSlots = 3;
} // namespace

// ---------------------------------------------------------------- mouse

void TPlanner::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Taking the focus here is what lets the arrow, Delete and F2 keys reach keyPressEvent after a
    // click.
    setFocus(Qt::MouseFocusReason);
    if (point.y() < HeaderHeight()) {
        if (event->button() == Qt::LeftButton) {
            // Section 0 is the side bar and section k is position k - 1, so a click over position
            // 2 reports section 3.
            const int section = point.x() < GridRect().left() ? 0 : PositionAt(point.x()) + 1;
            emit headerClick(section);
        }
        return;
    }
    // A press outside the grid rectangle selects nothing and starts no drag.
    if (!GridRect().contains(point))
        return;
    TPlannerItem* item = ItemAt(point);
    if (event->button() == Qt::RightButton) {
        // A right press on an item only selects it; itemSelect fires only when the selection
        // changes, and plannerRightClick is not sent.
        if (item) {
            if (item != m_selected) {
                SelectItem(item);
                emit itemSelect(item);
            }
            return;
        }
        const int position = PositionAt(point.x());
        const int slot = SlotAt(point.y());
        // A right press inside the selected range keeps the whole range for the menu; anywhere
        // else the selection collapses to the slot under the cursor.
        const bool inSelection = HasCellSelection() && position == m_selPos && slot >= m_selFrom && slot <= m_selTo;
        if (!inSelection)
            SelectCells(position, slot, slot);
        EmitRightClick();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (item) {
        PressItem(item, point);
        return;
    }
    const int position = PositionAt(point.x());
    const int slot = SlotAt(point.y());
    // Shift extends from the anchor only within the selected position; in another position a new
    // one-slot selection starts.
    if ((event->modifiers() & Qt::ShiftModifier) && HasCellSelection() && position == m_selPos)
        SelectCells(position, m_selAnchor, slot);
    else
        SelectCells(position, slot, slot);
    // The drag takes m_selAnchor as SelectCells left it, so a drag after a shift-click keeps
    // extending from the old anchor.
    m_drag = Drag();
    m_drag.mode = DragMode::SelectCells;
    m_drag.anchorSlot = m_selAnchor;
    m_drag.anchorPos = position;
    m_drag.pressPoint = point;
}

void TPlanner::PressItem(TPlannerItem* item, const QPoint& point)
{
    if (item != m_selected) {
        SelectItem(item);
        // A receiver of itemSelect may delete the planner or remove the item, so both are checked
        // before the item is touched again.
        QPointer<TPlanner> alive(this);
        emit itemSelect(item);
        if (!alive || !Contains(item))
            return;
    }
    const QRect box = ItemRect(item);
    m_drag = Drag();
    m_drag.item = item;
    m_drag.pressPoint = point;
    m_drag.fromBegin = item->ItemBegin;
    m_drag.fromEnd = item->ItemEnd;
    m_drag.fromPos = item->ItemPos;
    // Keeps the grabbed slot under the cursor: for an item at slots 4..7 pressed in slot 6 the
    // offset is 2, and dragging to slot 10 puts the begin at 8.
    m_drag.grabOffset = SlotAt(point.y()) - item->ItemBegin;
    // The 4-pixel grips count only on boxes taller than 8 pixels, where the two zones cannot
    // overlap; a shorter item is always moved.
    if (point.y() >= box.bottom() - PlannerEdgeGrip && box.height() > 2 * PlannerEdgeGrip)
        m_drag.mode = DragMode::SizeBottom;
    else if (point.y() <= box.top() + PlannerEdgeGrip && box.height() > 2 * PlannerEdgeGrip)
        m_drag.mode = DragMode::SizeTop;
    else
        m_drag.mode = DragMode::MoveItem;
}

void TPlanner::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Without a left-button drag the move only sets the cursor for what a press there would do.
    if (!(event->buttons() & Qt::LeftButton) || m_drag.mode == DragMode::None) {
        // The cursor tells where a drag would size an item.
        const TPlannerItem* item = ItemAt(point);
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (item) {
            const QRect box = ItemRect(item);
            const bool edge = box.height() > 2 * PlannerEdgeGrip
                && (point.y() >= box.bottom() - PlannerEdgeGrip || point.y() <= box.top() + PlannerEdgeGrip);
            shape = edge ? Qt::SizeVerCursor : Qt::SizeAllCursor;
        }
        setCursor(shape);
        return;
    }
    // Dragging past the grid's top or bottom scrolls it.
    const QRect grid = GridRect();
    // Scrolls one slot per move event outside the grid, so the scroll follows mouse movement
    // rather than a timer.
    if (point.y() < grid.top())
        SetTopSlot(TopSlot() - 1);
    else if (point.y() > grid.bottom())
        SetTopSlot(TopSlot() + 1);
    // The selection stays in the position of the press; only the slot follows the cursor.
    if (m_drag.mode == DragMode::SelectCells) {
        SelectCells(m_drag.anchorPos, m_drag.anchorSlot, SlotAt(point.y()));
        return;
    }
    // Until the cursor has gone the system drag distance (Manhattan) from the press, a click does
    // not shift the item; once started, the drag goes on.
    if (!m_drag.started && (point - m_drag.pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_drag.started = true;
    DragItemTo(point);
}

void TPlanner::DragItemTo(const QPoint& point)
{
    TPlannerItem* item = m_drag.item;
    // The item may have been removed by a signal receiver since the press.
    if (!Contains(item))
        return;
    const int slot = SlotAt(point.y());
    const int slotCount = SlotCount();
    switch (m_drag.mode) {
    case DragMode::MoveItem: {
        // Begin is clamped so the whole item stays among the displayed slots: with 48 slots and
        // length 4, begin lies in 0..44; the max(0, ...) keeps the bounds ordered for std::clamp.
        const int length = std::max(1, m_drag.fromEnd - m_drag.fromBegin);
        const int begin = std::clamp(slot - m_drag.grabOffset, 0, std::max(0, slotCount - length));
        item->ItemBegin = begin;
        item->ItemEnd = begin + length;
        item->ItemPos = PositionAt(point.x());
        break;
    }
    case DragMode::SizeBottom:
        // The slot under the cursor becomes the last covered slot, with at least one slot and no
        // more than the displayed ones.
        item->ItemEnd = std::clamp(slot + 1, item->ItemBegin + 1, slotCount);
        break;
    case DragMode::SizeTop:
        // The top edge stops one slot above the end, so the item never becomes empty.
        item->ItemBegin = std::clamp(slot, 0, item->ItemEnd - 1);
        break;
    default:
        break;
    }
    // Keeps the in-place editor over the item while it is being edited.
    PlaceEditor();
    update();
}

void TPlanner::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag is copied and reset before any signal, so receivers see no drag in progress while
    // the copy keeps the starting values.
    const Drag drag = m_drag;
    m_drag = Drag();
    if (drag.mode == DragMode::SelectCells) {
        // Every cell drag ends with one plannerLeftClick for the final range, even without any
        // movement.
        emit plannerLeftClick(m_selPos, m_selFrom, m_selTo);
        return;
    }
    // A press that never passed the drag distance emits neither itemMove nor itemSize.
    if (!drag.item || !drag.started || !Contains(drag.item))
        return;
    TPlannerItem* item = drag.item;
    // Only an edge drag changes the length: bottom dragged from 4..8 to 4..10 gives length 6
    // against 4, so itemSize reports 4 and 8 as the old range.
    const bool sized = item->Length() != drag.fromEnd - drag.fromBegin;
    const bool moved = item->ItemBegin != drag.fromBegin || item->ItemPos != drag.fromPos;
    if (sized)
        emit itemSize(item, item->ItemPos, drag.fromBegin, drag.fromEnd);
    else if (moved)
        emit itemMove(item, drag.fromBegin, drag.fromEnd, drag.fromPos, item->ItemPos);
}

void TPlanner::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (TPlannerItem* item = ItemAt(event->position().toPoint())) {
        // Clears the drag so the release that follows reports no move or size.
        m_drag = Drag();
        emit itemDblClick(item);
    }
}

void TPlanner::wheelEvent(QWheelEvent* event)
{
    // 120 angle units make one notch; smaller deltas divide to 0 and scroll nothing. A positive
    // delta scrolls toward earlier slots.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        SetTopSlot(TopSlot() - steps * PlannerWheelSlots);
    event->accept();
}

void TPlanner::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's right click is handled on the press; this is the menu key.
    if (event->reason() != QContextMenuEvent::Mouse)
        EmitRightClick();
    event->accept();
}

void TPlanner::EmitRightClick()
{
    // Without a slot selection no right click is reported.
    if (HasCellSelection())
        emit plannerRightClick(m_selPos, m_selFrom, m_selTo);
}

// ---------------------------------------------------------------- keys

void TPlanner::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        // The planner does not remove the item itself; the receiver calls RemoveItem. Nothing is
        // sent while the text is being edited.
        if (m_selected && !IsEditing())
            emit itemDelete(m_selected);
        break;
    case Qt::Key_F2:
        if (m_selected)
            EditItem(m_selected);
        break;
    case Qt::Key_Up:
        MoveCellSelection(0, -1, shift);
        break;
    case Qt::Key_Down:
        MoveCellSelection(0, 1, shift);
        break;
    case Qt::Key_Left:
        // Left and Right ignore Shift and always collapse the selection to one slot.
        MoveCellSelection(-1, 0, false);
        break;
    case Qt::Key_Right:
        MoveCellSelection(1, 0, false);
        break;
    case Qt::Key_PageUp:
        SetTopSlot(TopSlot() - VisibleSlotCount());
        break;
    case Qt::Key_PageDown:
        SetTopSlot(TopSlot() + VisibleSlotCount());
        break;
    case Qt::Key_Home:
        SetTopSlot(0);
        break;
    case Qt::Key_End:
        SetTopSlot(LastDisplayedSlot());
        break;
    default:
        // Unhandled keys go to QWidget and are not accepted here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TPlanner::MoveCellSelection(int positionDelta, int slotDelta, bool extend)
{
    // The first key press only places the selection; its direction is not applied.
    if (!HasCellSelection()) {
        // From the selected item, or from the top row shown.
        const int slot = m_selected ? m_selected->ItemBegin : TopSlot();
        SelectCells(m_selected ? m_selected->ItemPos : 0, slot, slot);
    } else if (extend) {
        // The end away from the anchor moves: with anchor 5 and range 5..8, Down selects 5..9;
        // with anchor 8, Up selects 4..8.
        const int moving = m_selAnchor == m_selFrom ? m_selTo : m_selFrom;
        SelectCells(m_selPos, m_selAnchor, moving + slotDelta);
    } else {
        // The slot is clamped to the displayed slots, and the position is shifted by the delta.
        const int slot = std::clamp(m_selFrom + slotDelta, 0, LastDisplayedSlot());
        SelectCells(m_selPos + positionDelta, slot, slot);
    }
    // Scrolls to the end that moved in the direction of travel.
    EnsureSlotVisible(slotDelta > 0 ? m_selTo : m_selFrom);
    emit plannerLeftClick(m_selPos, m_selFrom, m_selTo);
}

// ---------------------------------------------------------------- in-place editing

void TPlanner::EditItem(TPlannerItem* item)
{
    // Read-only items are not edited, and a pointer that is no longer in the list is ignored.
    if (!Contains(item) || item->ReadOnly)
        return;
    // Ending the current edit sends itemEndEdit, whose receiver may remove this item, hence the
    // second check.
    if (IsEditing())
        EndEdit();
    if (!Contains(item))
        return;
    // Selects the item directly, without itemSelect.
    m_selected = item;
    // The max(0, ...) keeps the clamp bounds ordered when no slots are displayed.
    EnsureSlotVisible(std::clamp(item->ItemBegin, 0, std::max(0, LastDisplayedSlot())));
    m_editItem = item;
    // All the text is selected, so typing replaces it.
    m_editor->setPlainText(item->Text);
    m_editor->selectAll();
    PlaceEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    update();
    emit itemStartEdit(item);
}

void TPlanner::EndEdit()
{
    TPlannerItem* item = m_editItem;
    if (!item)
        return;
    // Cleared first: hiding the editor moves the focus, which ends an edit.
    m_editItem = nullptr;
    // The text is taken from the editor before it is hidden.
    item->Text = m_editor->toPlainText();
    // The focus comes back to the planner only if the editor had it, so a click elsewhere that
    // ended the edit keeps its focus.
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    update();
    emit itemEndEdit(item);
}

void TPlanner::CancelEdit()
{
    if (!m_editItem)
        return;
    // Cancelling leaves the item's text untouched and sends no itemEndEdit.
    m_editItem = nullptr;
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    update();
}

void TPlanner::PlaceEditor()
{
    if (!m_editItem || !m_editor)
        return;
    // Inside the item's border; a time caption keeps its first line, one font height plus 2, like
    // the caption band that paintItem draws.
    QRect box = ItemRect(m_editItem).adjusted(1, 1, -1, -1);
    if (m_editItem->Caption == TPlannerItem::CaptionType::Time)
        box.setTop(box.top() + fontMetrics().height() + 2);
    // At least two text lines plus 8 pixels, so over a one-slot item the editor reaches below the
    // item.
    const int minimum = fontMetrics().height() * 2 + 8;
    if (box.height() < minimum)
        box.setHeight(minimum);
    m_editor->setGeometry(box);
}

bool TPlanner::eventFilter(QObject* watched, QEvent* event)
{
    // Only events of the editor during an edit are handled; everything else goes to
    // QWidget::eventFilter.
    if (watched == m_editor && m_editItem) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter ends the edit; Shift+Enter starts a new line of the text.
            if (enter && (key->modifiers() & Qt::ShiftModifier)) {
                m_editor->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (enter) {
                EndEdit();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CancelEdit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Losing the focus keeps the typed text, like Enter; the event still goes on to the
            // base filter.
            EndEdit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

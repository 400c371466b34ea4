#pragma once

#include "platform/widgets/TPlannerItem.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QScrollBar;

// A day planner: a column of time slots per position under a header, with
// the times of day in a side bar on the left. Items are blocks of slots in
// one position; the user selects a range of slots, moves and sizes items
// with the mouse, edits an item's text in place and deletes the selected
// item, and the planner tells its owner through the signals below.
//
// The displayed and active ranges are kept as minutes of the day, so a new
// slot length keeps them; items keep their times too.
//
// Receivers of the signals may clear or remove items, even the one a signal
// names: the planner looks its items up again after every signal.
class TPlanner : public QWidget {
    Q_OBJECT
public:
    explicit TPlanner(QWidget* parent = nullptr);
    ~TPlanner() override;

    // ---- positions and the time axis --------------------------------------
    int Positions() const { return m_positions; }
    void SetPositions(int positions);
    int SlotMinutes() const { return m_slotMinutes; }
    void SetSlotMinutes(int minutes);
    int DisplayStartMinutes() const { return m_displayStart; }
    int DisplayEndMinutes() const { return m_displayEnd; }
    void SetDisplayRange(int fromMinutes, int toMinutes);
    // Displayed slots; the last one is SlotCount() - 1.
    int SlotCount() const;
    int LastDisplayedSlot() const { return SlotCount() - 1; }
    // The working part of the day, drawn brighter.
    int ActiveStartMinutes() const { return m_activeStart; }
    int ActiveEndMinutes() const { return m_activeEnd; }
    void SetActiveRange(int fromMinutes, int toMinutes);
    // The same in slots: the first active slot and the first slot after.
    int ActiveStartSlot() const { return SlotOfMinutes(m_activeStart); }
    int ActiveEndSlot() const { return SlotOfMinutes(m_activeEnd); }
    void SetActiveSlots(int first, int end);
    // Minutes of the day where a slot begins, and the slot a time lies in.
    int MinutesOfSlot(int slot) const { return m_displayStart + slot * m_slotMinutes; }
    int SlotOfMinutes(int minutes) const;

    bool TwelveHour() const { return m_twelveHour; }
    void SetTwelveHour(bool on);
    // A time of day as the side bar and the item captions write it.
    QString TimeText(int minutesOfDay) const;
    // The height of one slot in pixels.
    int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int pixels);

    // ---- header: section 0 stands over the side bar, k over position k - 1
    QString HeaderCaption(int section) const;
    void SetHeaderCaption(int section, const QString& caption);
    int HeaderHeight() const;

    // ---- scrolling -----------------------------------------------------------
    int TopSlot() const;
    void SetTopSlot(int slot);
    // Whole slots that fit below the header.
    int VisibleSlotCount() const;

    // ---- items -----------------------------------------------------------------
    TPlannerItem* AddItem();
    void RemoveItem(TPlannerItem* item);
    void ClearItems();
    int ItemCount() const { return int(m_items.size()); }
    TPlannerItem* Item(int index) const;
    bool Contains(const TPlannerItem* item) const;
    // Repaints after the caller changed an item's fields.
    void ItemChanged(TPlannerItem* item);
    int ItemStartMinutes(const TPlannerItem* item) const { return MinutesOfSlot(item->ItemBegin); }
    // 24 * 60 when the item reaches the end of the day.
    int ItemEndMinutes(const TPlannerItem* item) const { return MinutesOfSlot(item->ItemEnd); }
    // Places an item by times of day: from the slot its start lies in to the
    // end of the slot its end lies in.
    void SetItemTimes(TPlannerItem* item, int startMinutes, int endMinutes);
    // "9:00 - 9:30"
    QString ItemTimeCaption(const TPlannerItem* item) const;

    TPlannerItem* SelectedItem() const;
    void SelectItem(TPlannerItem* item);

    // ---- selected slots --------------------------------------------------------
    bool HasCellSelection() const { return m_selFrom >= 0; }
    int SelPosition() const { return m_selPos; }
    int SelFrom() const { return m_selFrom; }
    int SelTo() const { return m_selTo; }
    void SelectCells(int position, int fromSlot, int toSlot);
    void ClearCellSelection();

    // ---- in-place editing --------------------------------------------------------
    // Starts editing the item's text (not for read-only items).
    void EditItem(TPlannerItem* item);
    bool IsEditing() const { return m_editItem != nullptr; }
    TPlannerItem* EditedItem() const { return m_editItem; }
    QPlainTextEdit* Editor() const { return m_editor; }
    // Takes the typed text into the item.
    void EndEdit();
    // Leaves the item's text as it was.
    void CancelEdit();

    // ---- geometry, in the planner's own coordinates --------------------------
    QRect GridRect() const;
    QRect CellRect(int position, int slot) const;
    QRect ItemRect(const TPlannerItem* item) const;
    QRect HeaderSectionRect(int section) const;
    TPlannerItem* ItemAt(const QPoint& point) const;
    // The slot and position under a point of the grid (clamped to the grid).
    int SlotAt(int y) const;
    int PositionAt(int x) const;

signals:
    // Slots of one position were selected by a click or drag, or by the keys.
    void plannerLeftClick(int position, int fromSlot, int toSlot);
    // A right click (or the menu key) over the selected slots.
    void plannerRightClick(int position, int fromSlot, int toSlot);
    void headerClick(int section);
    void itemSelect(TPlannerItem* item);
    void itemDblClick(TPlannerItem* item);
    // The user dragged the item to new slots or another position.
    void itemMove(TPlannerItem* item, int fromBegin, int fromEnd, int fromPos, int toPos);
    // The user dragged one of the item's edges.
    void itemSize(TPlannerItem* item, int position, int fromBegin, int fromEnd);
    // The delete key on the selected item; the receiver removes the item
    // (RemoveItem) when the delete goes through.
    void itemDelete(TPlannerItem* item);
    void itemStartEdit(TPlannerItem* item);
    void itemEndEdit(TPlannerItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class DragMode { None, SelectCells, MoveItem, SizeTop, SizeBottom };
    struct Drag {
        DragMode mode = DragMode::None;
        TPlannerItem* item = nullptr;
        QPoint pressPoint;
        int anchorSlot = 0;
        int anchorPos = 0;
        int grabOffset = 0; // slots between the item's begin and the grabbed slot
        int fromBegin = 0;
        int fromEnd = 0;
        int fromPos = 0;
        bool started = false;
    };

    void paintHeader(class QPainter& painter) const;
    void paintSideBar(class QPainter& painter) const;
    void paintSlots(class QPainter& painter) const;
    void paintItems(class QPainter& painter) const;
    void paintItem(class QPainter& painter, const TPlannerItem* item) const;
    int SideBarWidth() const;
    double ColumnWidth() const;
    int ColumnX(int position) const;
    int SlotY(int slot) const;
    void UpdateScrollBar();
    void EnsureSlotVisible(int slot);
    void PlaceEditor();
    // The lane of an item among the items that overlap it in its position.
    struct Lane {
        int index = 0;
        int count = 1;
    };
    Lane LaneOf(const TPlannerItem* item) const;
    void PressItem(TPlannerItem* item, const QPoint& point);
    void DragItemTo(const QPoint& point);
    void FinishItemDrag();
    void MoveCellSelection(int positionDelta, int slotDelta, bool extend);
    void EmitRightClick();

    int m_positions = 1;
    int m_slotMinutes = 30;
    int m_displayStart = 0;
    int m_displayEnd = 24 * 60;
    int m_activeStart = 0;
    int m_activeEnd = 24 * 60;
    bool m_twelveHour = false;
    int m_rowHeight = 24;
    QStringList m_captions;
    std::vector<std::unique_ptr<TPlannerItem>> m_items;
    TPlannerItem* m_selected = nullptr;
    int m_selPos = 0;
    int m_selFrom = -1;
    int m_selTo = -1;
    int m_selAnchor = -1;
    Drag m_drag;
    QScrollBar* m_scroll = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    TPlannerItem* m_editItem = nullptr;
};

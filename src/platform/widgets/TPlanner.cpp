/*
 * Draws a day planner: m_positions columns by time rows of m_slotMinutes each between
 * m_displayStart and m_displayEnd, under a caption header and beside a time side bar, with items
 * placed by column (ItemPos) and by a slot range from ItemBegin up to ItemEnd. Slot numbers count
 * from the display start, so minutes of the day and slots convert both ways. A vertical scroll bar
 * holds the top visible slot; GridRect, ColumnX, SlotY and ItemRect derive every rectangle from
 * it, the row height and the widget size, and ItemAt, SlotAt and PositionAt invert them. Items of
 * one column that overlap share it in side-by-side lanes. PlaceEditor is rerun after each scroll,
 * resize and row height change.
 */
#include "platform/widgets/TPlanner.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {
constexpr int PlannerMinutesPerDay = 24 * 60;
constexpr int PlannerMinRowHeight = 6;
constexpr int PlannerHeaderPadding = 8;
constexpr int PlannerSideBarPadding = 14;
} // namespace

TPlanner::TPlanner(QWidget* parent)
    : QWidget(parent)
    , m_captions(2)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The paint event is to fill the whole widget, so Qt does not clear the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("PlannerScrollBar"));
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Scrolling moves every slot's y, so the editor is placed again as well as the grid repainted.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
        PlaceEditor();
        update();
    });

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("PlannerEditor"));
    m_editor->setFrameShape(QFrame::Box);
    m_editor->setTabChangesFocus(true);
    m_editor->hide();
    m_editor->installEventFilter(this);
    // Range and geometry are set once before any resize arrives.
    UpdateScrollBar();
}

TPlanner::~TPlanner() = default;

// ---------------------------------------------------------------- time axis

void TPlanner::SetPositions(int positions)
{
    // At least one position, so ColumnWidth never divides by zero; items of removed columns move
    // into the last: from 5 positions to 3, ItemPos 4 becomes 2.
    m_positions = std::max(1, positions);
    m_captions.resize(m_positions + 1);
    for (auto& item : m_items)
        item->ItemPos = std::clamp(item->ItemPos, 0, m_positions - 1);
    if (m_selPos >= m_positions)
        ClearCellSelection();
    update();
}

void TPlanner::SetSlotMinutes(int minutes)
{
    // A length of zero or less would divide by zero in every slot computation, so it is ignored
    // like an unchanged one.
    if (minutes <= 0 || minutes == m_slotMinutes)
        return;
    // Items keep their times of day under the new slot length.
    std::vector<std::pair<int, int>> times;
    // Times are taken in minutes before m_slotMinutes changes, since slot numbers only mean
    // minutes under the old length.
    for (const auto& item : m_items)
        times.emplace_back(ItemStartMinutes(item.get()), ItemEndMinutes(item.get()));
    // The time of day at the top stays at the top after the change.
    const int topMinutes = MinutesOfSlot(TopSlot());
    m_slotMinutes = minutes;
    for (size_t i = 0; i < m_items.size(); ++i)
        SetItemTimes(m_items[i].get(), times[i].first, times[i].second);
    // Selected slot numbers would mean other times under the new length.
    ClearCellSelection();
    UpdateScrollBar();
    // The scroll range is renewed first, so SetTopSlot clamps against the new maximum.
    SetTopSlot(SlotOfMinutes(topMinutes));
    PlaceEditor();
    update();
}

void TPlanner::SetDisplayRange(int fromMinutes, int toMinutes)
{
    // Both ends stay within one day and the end never before the start.
    m_displayStart = std::clamp(fromMinutes, 0, PlannerMinutesPerDay);
    m_displayEnd = std::clamp(toMinutes, m_displayStart, PlannerMinutesPerDay);
    ClearCellSelection();
    UpdateScrollBar();
    update();
}

// Example: 8:00 to 17:45 with 30-minute slots is (585 + 29) / 30 = 20 slots, the last only 15
// minutes long.
int TPlanner::SlotCount() const
{
    // A last slot cut short by the display end still counts as a slot.
    return (m_displayEnd - m_displayStart + m_slotMinutes - 1) / m_slotMinutes;
}

void TPlanner::SetActiveRange(int fromMinutes, int toMinutes)
{
    // Clamped like the display range: within the day, end not before start.
    m_activeStart = std::clamp(fromMinutes, 0, PlannerMinutesPerDay);
    m_activeEnd = std::clamp(toMinutes, m_activeStart, PlannerMinutesPerDay);
    update();
}

void TPlanner::SetActiveSlots(int first, int end)
{
    SetActiveRange(MinutesOfSlot(first), MinutesOfSlot(end));
}

int TPlanner::SlotOfMinutes(int minutes) const
{
    // Minutes inside a slot fall into it: with start 8:00 and 30-minute slots, 8:40 is slot 1.
    return (minutes - m_displayStart) / m_slotMinutes;
}

void TPlanner::SetTwelveHour(bool on)
{
    m_twelveHour = on;
    update();
}

QString TPlanner::TimeText(int minutesOfDay) const
{
    // Hours wrap at 24, so 1440, the end of the day, shows as 0:00.
    const int hour = (minutesOfDay / 60) % 24;
    const QString minutes = QStringLiteral("%1").arg(minutesOfDay % 60, 2, 10, QLatin1Char('0'));
    if (!m_twelveHour)
        return QStringLiteral("%1:%2").arg(hour).arg(minutes);
    // In the 12-hour form, hours 0 and 12 show as 12: 0:30 is 12:30am, 13:05 is 1:05pm.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2%3").arg(shown).arg(minutes, hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

void TPlanner::SetRowHeight(int pixels)
{
    // SlotAt, SlotY and VisibleSlotCount divide or multiply by this height, so it never drops
    // below PlannerMinRowHeight.
    m_rowHeight = std::max(PlannerMinRowHeight, pixels);
    UpdateScrollBar();
    PlaceEditor();
    update();
}

// ---------------------------------------------------------------- header

QString TPlanner::HeaderCaption(int section) const
{
    return section >= 0 && section < m_captions.size() ? m_captions.at(section) : QString();
}

void TPlanner::SetHeaderCaption(int section, const QString& caption)
{
    if (section < 0)
        return;
    // A caption may be set past the end; the list grows to hold it.
    if (section >= m_captions.size())
        m_captions.resize(section + 1);
    m_captions[section] = caption;
    // A caption with more lines makes the header taller, which moves the scroll bar's top.
    UpdateScrollBar();
    update();
}

int TPlanner::HeaderHeight() const
{
    // The header is as tall as the caption with most lines: one with two newlines makes three.
    int lines = 1;
    for (const QString& caption : m_captions)
        lines = std::max(lines, int(caption.count(QLatin1Char('\n'))) + 1);
    return lines * fontMetrics().height() + PlannerHeaderPadding;
}

int TPlanner::SideBarWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    // Wide enough for the longest 12-hour time text or for the corner caption, whichever is wider.
    int width
        = std::max(metrics.horizontalAdvance(QStringLiteral("12:00pm")), metrics.horizontalAdvance(HeaderCaption(0)));
    return width + PlannerSideBarPadding;
}

// ---------------------------------------------------------------- scrolling

int TPlanner::TopSlot() const
{
    return m_scroll->value();
}

void TPlanner::SetTopSlot(int slot)
{
    m_scroll->setValue(std::clamp(slot, 0, m_scroll->maximum()));
}

int TPlanner::VisibleSlotCount() const
{
    // At least one slot even when the widget is no taller than its header; 300 pixels high, a
    // 28-pixel header and 20-pixel rows give 13.
    return std::max(1, (height() - HeaderHeight()) / m_rowHeight);
}

void TPlanner::UpdateScrollBar()
{
    const int visible = VisibleSlotCount();
    // With every slot in view the maximum is 0 and the bar is hidden.
    const int maximum = std::max(0, SlotCount() - visible);
    m_scroll->setRange(0, maximum);
    m_scroll->setPageStep(visible);
    m_scroll->setSingleStep(1);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int top = HeaderHeight();
    // The bar runs down the right edge from below the header.
    m_scroll->setGeometry(width() - extent, top, extent, std::max(0, height() - top));
    m_scroll->setVisible(maximum > 0);
}

void TPlanner::EnsureSlotVisible(int slot)
{
    // Scrolls only as far as needed: a slot below the view lands in the bottom row, so with 10
    // rows shown slot 25 makes 16 the top.
    if (slot < TopSlot())
        SetTopSlot(slot);
    else if (slot >= TopSlot() + VisibleSlotCount())
        SetTopSlot(slot - VisibleSlotCount() + 1);
}

void TPlanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The visible slot count depends on the height, so range and bar geometry follow each resize.
    UpdateScrollBar();
    PlaceEditor();
}

// ---------------------------------------------------------------- items

TPlannerItem* TPlanner::AddItem()
{
    // The planner owns each item; the returned pointer stays valid until RemoveItem or ClearItems,
    // even as the vector grows.
    m_items.push_back(std::make_unique<TPlannerItem>());
    update();
    return m_items.back().get();
}

void TPlanner::RemoveItem(TPlannerItem* item)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
    if (it == m_items.end())
        return;
    // The edit, selection and drag references to the item are dropped before the erase destroys
    // it.
    if (m_editItem == item)
        CancelEdit();
    if (m_selected == item)
        m_selected = nullptr;
    if (m_drag.item == item)
        m_drag = Drag();
    m_items.erase(it);
    update();
}

void TPlanner::ClearItems()
{
    // Typed text is never lost: a running edit is taken into its item first.
    if (IsEditing())
        EndEdit();
    m_selected = nullptr;
    m_drag = Drag();
    m_items.clear();
    update();
}

TPlannerItem* TPlanner::Item(int index) const
{
    return index >= 0 && index < ItemCount() ? m_items[size_t(index)].get() : nullptr;
}

bool TPlanner::Contains(const TPlannerItem* item) const
{
    return item && std::any_of(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
}

void TPlanner::ItemChanged(TPlannerItem*)
{
    PlaceEditor();
    update();
}

void TPlanner::SetItemTimes(TPlannerItem* item, int startMinutes, int endMinutes)
{
    item->ItemBegin = SlotOfMinutes(startMinutes);
    // The end rounds up so an end inside a slot covers it: with start 8:00 and 30-minute slots,
    // 9:10 gives ItemEnd 3, the item running to 9:30.
    item->ItemEnd = (endMinutes - m_displayStart + m_slotMinutes - 1) / m_slotMinutes;
    update();
}

QString TPlanner::ItemTimeCaption(const TPlannerItem* item) const
{
    return TimeText(ItemStartMinutes(item)) + QStringLiteral(" - ") + TimeText(ItemEndMinutes(item));
}

TPlannerItem* TPlanner::SelectedItem() const
{
    return m_selected;
}

void TPlanner::SelectItem(TPlannerItem* item)
{
    // An item not in the planner clears the item selection.
    m_selected = Contains(item) ? item : nullptr;
    if (m_selected) {
        ClearCellSelection();
        // The item's first slot is scrolled into view, clamped to the displayed slots.
        EnsureSlotVisible(std::clamp(m_selected->ItemBegin, 0, std::max(0, LastDisplayedSlot())));
    }
    update();
}

// ---------------------------------------------------------------- selected slots

void TPlanner::SelectCells(int position, int fromSlot, int toSlot)
{
    const int last = LastDisplayedSlot();
    m_selPos = std::clamp(position, 0, m_positions - 1);
    // From and to are ordered, so a selection dragged upward still has m_selFrom at most m_selTo.
    m_selFrom = std::clamp(std::min(fromSlot, toSlot), 0, last);
    m_selTo = std::clamp(std::max(fromSlot, toSlot), 0, last);
    // The anchor keeps the slot the selection began from, before ordering.
    m_selAnchor = std::clamp(fromSlot, 0, last);
    // A cell selection and a selected item exclude each other; SelectItem clears the cells in
    // turn.
    m_selected = nullptr;
    update();
}

void TPlanner::ClearCellSelection()
{
    // -1 in all three marks that no slots are selected.
    m_selFrom = m_selTo = m_selAnchor = -1;
    update();
}

// ---------------------------------------------------------------- geometry

QRect TPlanner::GridRect() const
{
    const int left = SideBarWidth();
    const int top = HeaderHeight();
    // The grid stops at the scroll bar only while the bar is shown.
    const int right = m_scroll->isVisible() ? m_scroll->x() : width();
    return QRect(left, top, std::max(0, right - left), std::max(0, height() - top));
}

double TPlanner::ColumnWidth() const
{
    // The width stays fractional so rounding spreads over columns: 100 pixels over 3 positions
    // puts the edges at offsets 0, 33, 67 and 100.
    return double(GridRect().width()) / m_positions;
}

int TPlanner::ColumnX(int position) const
{
    return GridRect().left() + int(std::lround(position * ColumnWidth()));
}

int TPlanner::SlotY(int slot) const
{
    // Slots above the top one get a y above the grid.
    return GridRect().top() + (slot - TopSlot()) * m_rowHeight;
}

QRect TPlanner::CellRect(int position, int slot) const
{
    // Right and bottom stop one pixel before the next cell, so neighbouring cells do not overlap.
    return QRect(QPoint(ColumnX(position), SlotY(slot)), QPoint(ColumnX(position + 1) - 1, SlotY(slot + 1) - 1));
}

QRect TPlanner::HeaderSectionRect(int section) const
{
    const int bottom = HeaderHeight() - 1;
    // Section 0 is the corner over the side bar; section n lies over column n-1.
    if (section <= 0)
        return QRect(QPoint(0, 0), QPoint(SideBarWidth() - 1, bottom));
    return QRect(QPoint(ColumnX(section - 1), 0), QPoint(ColumnX(section) - 1, bottom));
}

TPlanner::Lane TPlanner::LaneOf(const TPlannerItem* item) const
{
    // The items of the position that overlap this one, directly or through
    // others, share the column; each gets the first lane free at its start.
    std::vector<const TPlannerItem*> column;
    for (const auto& other : m_items) {
        if (other->ItemPos == item->ItemPos)
            column.push_back(other.get());
    }
    std::stable_sort(column.begin(), column.end(),
        [](const TPlannerItem* a, const TPlannerItem* b) { return a->ItemBegin < b->ItemBegin; });
    Lane result;
    std::vector<int> laneEnds;
    std::vector<std::pair<const TPlannerItem*, int>> cluster;
    // clusterEnd starts at -1, so the first item closes an empty cluster harmlessly.
    int clusterEnd = -1;
    bool found = false;
    auto closeCluster = [&] {
        for (const auto& [member, lane] : cluster) {
            if (member == item) {
                // The lane count is that of the whole cluster, so every member gets the same split
                // width.
                result = {lane, int(laneEnds.size())};
                found = true;
            }
        }
        cluster.clear();
        laneEnds.clear();
    };
    for (const TPlannerItem* other : column) {
        // An item of no length still takes one slot.
        const int end = std::max(other->ItemEnd, other->ItemBegin + 1);
        // An item starting at or after the end of all before it begins a new cluster. Example in
        // one column: A 0-4, B 1-3, C 3-5, D 6-7; A takes lane 0, B lane 1, C reuses lane 1 as B
        // ends at 3; D closes the cluster and C gets lane 1 of 2.
        if (other->ItemBegin >= clusterEnd)
            closeCluster();
        // Once the cluster holding the item is closed, later items cannot change its lane.
        if (found)
            return result;
        size_t lane = 0;
        // The first lane whose last item ends at or before this start is free.
        while (lane < laneEnds.size() && laneEnds[lane] > other->ItemBegin)
            ++lane;
        if (lane == laneEnds.size())
            laneEnds.push_back(end);
        else
            laneEnds[lane] = end;
        cluster.emplace_back(other, int(lane));
        clusterEnd = std::max(clusterEnd, end);
    }
    closeCluster();
    return result;
}

QRect TPlanner::ItemRect(const TPlannerItem* item) const
{
    const Lane lane = LaneOf(item);
    const int left = ColumnX(item->ItemPos);
    const int width = ColumnX(item->ItemPos + 1) - left;
    // Integer split of the column: 90 pixels in 2 lanes gives lane 1 the pixels 45 to 89.
    const int laneLeft = left + width * lane.index / lane.count;
    const int laneRight = left + width * (lane.index + 1) / lane.count;
    const int end = std::max(item->ItemEnd, item->ItemBegin + 1);
    return QRect(QPoint(laneLeft, SlotY(item->ItemBegin)), QPoint(laneRight - 1, SlotY(end) - 1));
}

TPlannerItem* TPlanner::ItemAt(const QPoint& point) const
{
    if (!GridRect().contains(point))
        return nullptr;
    // The last drawn lies on top.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (ItemRect(it->get()).contains(point))
            return it->get();
    }
    return nullptr;
}

int TPlanner::SlotAt(int y) const
{
    // Division truncates toward zero, so y above the grid subtracts one more: 5 pixels above gives
    // the slot before the top rather than the top itself.
    const int slot = TopSlot() + (y - GridRect().top()) / m_rowHeight - (y < GridRect().top() ? 1 : 0);
    return std::clamp(slot, 0, std::max(0, LastDisplayedSlot()));
}

int TPlanner::PositionAt(int x) const
{
    const double width = ColumnWidth();
    if (width <= 0)
        return 0;
    // x left or right of the grid clamps to the first or last column.
    return std::clamp(int((x - GridRect().left()) / width), 0, m_positions - 1);
}

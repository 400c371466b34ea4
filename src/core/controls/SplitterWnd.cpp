/*
 * Lays out a row or column of child panes, each holding a size along the split axis, and lets the
 * user drag the bars between them to resize neighbours. The stored sizes are the model: inserting,
 * removing, resizing and changing orientation rescale or adjust them, AdjustLastPaneSize gives the
 * last pane whatever the others leave of Extent(), and UpdatePaneRects turns the sizes into
 * geometry through PaneRect. A drag runs press, move, release: press picks the bar under the
 * cursor, each move redraws a band widget clamped by CheckMouseBounds, and release passes the new
 * size to SetPaneSizeOf and emits paneResized. Panes and splitter point at each other, and each
 * side clears the other's pointer on detach or destruction.
 */
#include "core/controls/SplitterWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// InsertPane ignores any pane beyond this count.
constexpr int SplitterMaxPanes = 255;
constexpr int SplitterDefaultSizeHorizontal = 50;
constexpr int SplitterDefaultSizeVertical = 75;

// Halves go to the even neighbour, as the sizes always did.
int RoundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

// Every stored pane size passes through here, so sizes stay within 0..65535 and a negative
// remainder becomes 0.
int ClampPaneSize(int size)
{
    return std::clamp(size, 0, 65535);
}

} // namespace

// ---- TSplitterWnd ------------------------------------------------------------

TSplitterWnd::TSplitterWnd(QWidget* parent)
    : QWidget(parent)
{
    resize(400, 200);
    // The band is a child widget shown over the panes only during a drag; it ignores the mouse, so
    // press, move and release keep reaching the splitter.
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("dragBar"));
    m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_band->setAutoFillBackground(true);
    m_band->hide();
    ApplyCursor();
}

TSplitterWnd::~TSplitterWnd()
{
    // Panes still attached are children and go with the container; they
    // must not call back into a half-destroyed list.
    for (TPane* pane : std::as_const(m_panes))
        pane->m_splitter = nullptr;
}

// Scales every pane by new extent over old, because switching orientation swaps width for height.
// Example: at 400x200, going from vertical to horizontal changes the extent from 400 to 200, so a
// pane of 150 becomes 75.
void TSplitterWnd::SetOrientation(TOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    const int oldExtent = Extent();
    m_orientation = orientation;
    const int newExtent = Extent();
    // With an old extent of 0 there is no ratio, so sizes are kept and only the last pane is
    // adjusted.
    if (!m_panes.isEmpty() && oldExtent > 0) {
        for (TPane* pane : std::as_const(m_panes))
            pane->m_size = ClampPaneSize(RoundHalfEven(double(pane->m_size) / oldExtent * newExtent));
    }
    ApplyCursor();
    AdjustLastPaneSize();
    UpdatePaneRects();
}

void TSplitterWnd::SetThickness(int thickness)
{
    // Pane sizes stay as they are; only the rectangles move to make room for the new bar width.
    m_thickness = std::clamp(thickness, 1, 255);
    UpdatePaneRects();
}

void TSplitterWnd::SetCursorHorz(const QCursor& cursor)
{
    m_cursorHorz = cursor;
    ApplyCursor();
}

void TSplitterWnd::SetCursorVert(const QCursor& cursor)
{
    m_cursorVert = cursor;
    ApplyCursor();
}

void TSplitterWnd::ApplyCursor()
{
    setCursor(m_orientation == swHorizontal ? m_cursorHorz : m_cursorVert);
}

TPane* TSplitterWnd::GetPane(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes[index] : nullptr;
}

void TSplitterWnd::InsertPane(TPane* pane)
{
    // A null pane, a pane already attached, or a full splitter is ignored without notice.
    if (!pane || m_panes.contains(pane) || m_panes.size() >= SplitterMaxPanes)
        return;
    m_panes.append(pane);
    // A size set earlier through SetPaneSize is kept as the new pane's request.
    if (pane->m_size == 0)
        pane->m_size = GetDefaultPaneSize();
    pane->m_splitter = this;
    pane->m_index = int(m_panes.size()) - 1;
    // Keeps the new last pane's size and squeezes the earlier panes proportionally into what
    // remains. Example: extent 400, panes 100 and 100, new pane 75: the first two scale by 325/200
    // to 162.5, which rounds to 162 each, and the new pane ends at 400-324 = 76.
    RecalculatePaneSizes(false);
}

void TSplitterWnd::RemovePane(TPane* pane)
{
    if (!m_panes.contains(pane))
        return;
    // Clearing the back-pointer first keeps the pane's destructor from calling RemovePane again;
    // the pane is neither reparented nor hidden here.
    pane->m_splitter = nullptr;
    pane->m_index = -1;
    m_panes.removeOne(pane);
    ResetPaneIndices();
    // Proportional mode spreads the freed space over every pane; otherwise all of it goes to the
    // last pane.
    if (ProportionalResize)
        RecalculatePaneSizes(true);
    else
        AdjustLastPaneSize();
    UpdatePaneRects();
}

void TSplitterWnd::MovePane(int currentIndex, int newIndex)
{
    if (currentIndex < 0 || currentIndex >= m_panes.size())
        return;
    // A target out of range goes to the nearest end; an invalid source index does nothing.
    newIndex = std::clamp(newIndex, 0, int(m_panes.size()) - 1);
    // Sizes travel with their panes, so the total is unchanged and only positions move.
    m_panes.move(currentIndex, newIndex);
    ResetPaneIndices();
    UpdatePaneRects();
}

void TSplitterWnd::ResetPaneIndices()
{
    for (int i = 0; i < m_panes.size(); ++i)
        m_panes[i]->m_index = i;
}

int TSplitterWnd::Extent() const
{
    return m_orientation == swHorizontal ? height() : width();
}

// With all true, every pane is scaled so that the sizes sum to Extent(); with false, the last pane
// keeps its size and the others share Extent() minus it. In both cases the last pane is then set
// to the remainder, which absorbs rounding.
void TSplitterWnd::RecalculatePaneSizes(bool all)
{
    const int n = int(m_panes.size());
    const int count = all ? n : n - 1;
    if (count > 0) {
        // If the last pane is larger than the extent, target is negative and the earlier panes
        // clamp to 0.
        const int target = all ? Extent() : Extent() - m_panes.last()->m_size;
        long long sum = 0;
        for (int i = 0; i < count; ++i)
            sum += m_panes[i]->m_size;
        // Panes that share nothing yet have no proportion to keep.
        if (sum > 0) {
            for (int i = 0; i < count; ++i)
                m_panes[i]->m_size = ClampPaneSize(RoundHalfEven(double(m_panes[i]->m_size) * target / double(sum)));
        }
    }
    AdjustLastPaneSize();
    UpdatePaneRects();
}

// Every pane gets an equal share and the rounding leftover lands on the last one. Example: extent
// 400 with 3 panes gives 133, 133 and 134.
void TSplitterWnd::ResetPaneSizes()
{
    if (m_panes.isEmpty())
        return;
    const int share = ClampPaneSize(RoundHalfEven(double(Extent()) / double(m_panes.size())));
    for (TPane* pane : std::as_const(m_panes))
        pane->m_size = share;
    AdjustLastPaneSize();
    UpdatePaneRects();
}

void TSplitterWnd::AdjustLastPaneSize()
{
    if (m_panes.isEmpty())
        return;
    int others = 0;
    for (int i = 0; i + 1 < m_panes.size(); ++i)
        others += m_panes[i]->m_size;
    // If the other panes already exceed the extent, the last pane gets 0 and the total stays over.
    m_panes.last()->m_size = ClampPaneSize(Extent() - others);
}

// Bar k sits after pane k, so its position is the sum of the sizes of panes 0..k. Example: sizes
// 100, 150 and 150 put bar 0 at 100 and bar 1 at 250.
int TSplitterWnd::GetDistance(int bar) const
{
    int distance = 0;
    for (int i = 0; i <= bar && i < m_panes.size(); ++i)
        distance += m_panes[i]->m_size;
    return distance;
}

int TSplitterWnd::GetDifferenceBetweenPaneAndPoint(int bar, QPoint point) const
{
    // Positive when the point lies past the bar, which means the pane before the bar grows.
    return Along(point) - GetDistance(bar);
}

int TSplitterWnd::GetMinimumPaneSize(int index) const
{
    const TPane* pane = GetPane(index);
    if (pane && pane->MinPaneSize > 0)
        return pane->MinPaneSize;
    return 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int TSplitterWnd::GetDefaultPaneSize() const
{
    return m_orientation == swHorizontal ? SplitterDefaultSizeHorizontal : SplitterDefaultSizeVertical;
}

// The part of the bar before its position line; RightBar gives the part after it. Thickness 3
// gives 1 and 2 (1.5 rounds half to even); thickness 5 gives 2 and 2, since 2.5 rounds to 2.
int TSplitterWnd::LeftBar(int thickness)
{
    return thickness / 2;
}

int TSplitterWnd::RightBar(int thickness)
{
    return RoundHalfEven(thickness / 2.0);
}

QRect TSplitterWnd::GetRectAtDistance(int distance) const
{
    const int from = distance - LeftBar(m_thickness);
    // One pixel more than the two halves together, for the position line itself: thickness 3 gives
    // a 4-pixel band that starts one pixel before the distance.
    const int length = LeftBar(m_thickness) + RightBar(m_thickness) + 1;
    if (m_orientation == swHorizontal)
        return QRect(0, from, width(), length);
    return QRect(from, 0, length, height());
}

QRect TSplitterWnd::GetBarRect(int bar) const
{
    return GetRectAtDistance(GetDistance(bar));
}

int TSplitterWnd::Along(QPoint point) const
{
    return m_orientation == swHorizontal ? point.y() : point.x();
}

QRect TSplitterWnd::GetRectAtPoint(QPoint point) const
{
    return GetRectAtDistance(Along(point));
}

// The loop walks panes 0..index, and each pane starts at the previous start plus the previous
// length plus a full thickness. Example: thickness 3 and sizes 100, 150, 150 on extent 400 put
// pane 0 at 0 with length 99, pane 1 at 102 with length 147, and pane 2 at 252 with length 148,
// ending at 400. A lone pane fills the whole extent.
QRect TSplitterWnd::PaneRect(int index) const
{
    const int n = int(m_panes.size());
    if (index < 0 || index >= n)
        return {};
    int start = 0;
    int length = Extent();
    // Pane 0 gives up the bar's left part, the last pane its right part, and
    // the panes between them a whole bar.
    for (int i = 0; n > 1 && i <= index; ++i) {
        if (i > 0)
            start += length + m_thickness;
        const int size = m_panes[i]->m_size;
        length
            = i == 0 ? size - LeftBar(m_thickness) : (i == n - 1 ? size - RightBar(m_thickness) : size - m_thickness);
    }
    // A pane smaller than its share of the bar gets a zero-length rectangle instead of a negative
    // one.
    length = std::max(0, length);
    if (m_orientation == swHorizontal)
        return QRect(0, start, width(), length);
    return QRect(start, 0, length, height());
}

void TSplitterWnd::UpdatePaneRects()
{
    // Pane geometry is set only here, so every size change must be followed by this call.
    for (int i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setGeometry(PaneRect(i));
}

// Resizes a pane only against its next neighbour and keeps the pair's total, so the other panes
// stay put. The request is clamped between this pane's minimum and the pair total less the bar and
// the neighbour's minimum. Example: sizes 100 and 150, thickness 3, both minimums 20: the maximum
// is 227, so a request of 240 gives 227 and 23. For the last of several panes the request is
// ignored.
void TSplitterWnd::SetPaneSizeOf(TPane* pane, int value)
{
    const int i = int(m_panes.indexOf(pane));
    if (i < 0)
        return;
    const int n = int(m_panes.size());
    if (n == 1) {
        pane->m_size = ClampPaneSize(Extent());
    } else if (i < n - 1) {
        TPane* next = m_panes[i + 1];
        const int minimum = GetMinimumPaneSize(i);
        const int maximum = next->m_size + pane->m_size - m_thickness - GetMinimumPaneSize(i + 1);
        // When the minimum exceeds the maximum, the maximum wins because it is tested first.
        const int size = value > maximum ? maximum : (value < minimum ? minimum : value);
        const int pair = pane->m_size + next->m_size;
        pane->m_size = ClampPaneSize(size);
        next->m_size = ClampPaneSize(pair - pane->m_size);
    }
    AdjustLastPaneSize();
    UpdatePaneRects();
}

QPoint TSplitterWnd::CheckMouseBounds(QPoint point) const
{
    if (m_dragBar < 0)
        return point;
    // The low limit is the start of the dragged pane plus its minimum; the high limit is the end
    // of the next pane less that pane's minimum.
    const int low = GetMinimumPaneSize(m_dragBar) + (m_dragBar > 0 ? GetDistance(m_dragBar - 1) : 0);
    const int high = GetDistance(m_dragBar + 1) - GetMinimumPaneSize(m_dragBar + 1);
    const int along = std::max(low, std::min(Along(point), high));
    return m_orientation == swHorizontal ? QPoint(point.x(), along) : QPoint(along, point.y());
}

void TSplitterWnd::InvertBarRect(QRect bar)
{
    // Showing the same rectangle a second time hides the band, so an erase must pass exactly the
    // rectangle that was drawn.
    if (m_band->isVisible() && m_band->geometry() == bar) {
        m_band->hide();
        m_shownRect = QRect();
        return;
    }
    QPalette palette = m_band->palette();
    // The band is filled with the text colour, dotted for the checkered style and solid otherwise.
    palette.setBrush(QPalette::Window,
        QBrush(palette.color(QPalette::WindowText), BarStyle == sbCheckered ? Qt::Dense4Pattern : Qt::SolidPattern));
    m_band->setPalette(palette);
    m_band->setGeometry(bar);
    m_band->raise();
    m_band->show();
    m_shownRect = bar;
}

void TSplitterWnd::DrawDragRect(QRect bar)
{
    // When a handler clears the flag, the built-in band and m_shownRect are left unchanged.
    bool ownerDraw = true;
    if (OnDrawDragRect)
        OnDrawDragRect(this, bar, ownerDraw);
    if (ownerDraw)
        InvertBarRect(bar);
}

void TSplitterWnd::EraseDragRect(QRect bar)
{
    bool ownerDraw = true;
    if (OnEraseDragRect)
        OnEraseDragRect(this, bar, ownerDraw);
    if (ownerDraw)
        InvertBarRect(bar);
}

void TSplitterWnd::mousePressEvent(QMouseEvent* event)
{
    // Any press clears the drag state; only a left press with sizing allowed can start a new drag.
    m_dragBar = -1;
    if (!AllowSizing || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // Every bar between panes is tested; where bar rectangles overlap, the last bar that matches
    // wins.
    for (int k = 0; k + 1 < m_panes.size(); ++k) {
        if (GetBarRect(k).contains(point))
            m_dragBar = k;
    }
    if (m_dragBar < 0)
        return;
    // The start point is not clamped, so the band first appears right under the cursor.
    m_lastPoint = point;
    DrawDragRect(GetRectAtPoint(point));
}

void TSplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragBar < 0)
        return;
    const QPoint point = CheckMouseBounds(event->position().toPoint());
    const QRect now = GetRectAtPoint(point);
    const QRect before = GetRectAtPoint(m_lastPoint);
    // Moves across the split axis give the same rectangle and leave the band alone.
    if (now != before) {
        EraseDragRect(before);
        DrawDragRect(now);
    }
    m_lastPoint = point;
}

void TSplitterWnd::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    if (m_dragBar < 0)
        return;
    const int bar = m_dragBar;
    // Cleared before erasing and resizing, so nothing run from them sees a drag in progress.
    m_dragBar = -1;
    EraseDragRect(GetRectAtPoint(m_lastPoint));
    TPane* pane = m_panes.value(bar);
    // The new size is the old size plus how far the clamped release point lies past the bar.
    // Example: bar 0 at 100, released at 130, asks for pane 0 to be 130.
    if (pane)
        SetPaneSizeOf(pane, pane->m_size + GetDifferenceBetweenPaneAndPoint(bar, m_lastPoint));
    // Emitted once for every finished drag, even when the sizes did not change.
    emit paneResized(this);
}

void TSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A collapsed splitter would scale every size to 0 and lose the proportions for good, so a
    // zero width or height is skipped.
    if (width() == 0 || height() == 0)
        return;
    if (ProportionalResize)
        RecalculatePaneSizes(true);
    else
        AdjustLastPaneSize();
    UpdatePaneRects();
}

// ---- TPane ---------------------------------------------------------------------

TPane::TPane(QWidget* parent)
    : QWidget(parent)
{
    // A layout with no margins and no spacing makes whatever is added fill the pane.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setAutoFillBackground(true);
}

TPane::~TPane()
{
    // m_splitter is a guarded pointer, so a splitter that is already destroyed is never called.
    if (m_splitter)
        m_splitter->RemovePane(this);
}

// Detaches from the old splitter before reparenting, then appends the pane to the new one; show()
// is needed because setParent hides the widget.
void TPane::SetSplitterWnd(TSplitterWnd* splitter)
{
    if (splitter == m_splitter)
        return;
    if (m_splitter)
        m_splitter->RemovePane(this);
    setParent(splitter);
    if (!splitter)
        return;
    splitter->InsertPane(this);
    show();
}

void TPane::SetPaneIndex(int index)
{
    if (m_splitter)
        m_splitter->MovePane(m_index, index);
}

void TPane::SetPaneSize(int size)
{
    // A detached pane only stores the clamped size, and InsertPane later keeps it as a nonzero
    // request.
    if (m_splitter)
        m_splitter->SetPaneSizeOf(this, size);
    else
        m_size = ClampPaneSize(size);
}

void TPane::SetEraseBkgnd(bool erase)
{
    m_eraseBackground = erase;
    setAutoFillBackground(erase);
}

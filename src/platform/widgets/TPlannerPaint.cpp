// How the planner draws its header, side bar, slots and items.
#include "platform/widgets/TPlanner.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {

// Width of the coloured bar at an item's left edge, and the gap around the item's text.
constexpr int PlannerTrackWidth = 5;
constexpr int PlannerTextMargin = 3;

// Blends each channel linearly: share 0 gives a, share 1 gives b, and 0.25 gives three parts a to
// one part b. Alpha is not blended, so the result is opaque.
QColor Mixed(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
        float(a.greenF() * (1 - share) + b.greenF() * share), float(a.blueF() * (1 - share) + b.blueF() * share));
}

} // namespace

void TPlanner::paintEvent(QPaintEvent*)
{
    // Layers paint over earlier ones: slots, then items, then the side bar and header.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    paintSlots(painter);
    paintItems(painter);
    paintSideBar(painter);
    paintHeader(painter);
}

void TPlanner::paintHeader(QPainter& painter) const
{
    // Draws m_positions + 1 sections, section 0 over the side bar.
    for (int section = 0; section <= m_positions; ++section) {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = HeaderSectionRect(section);
        option.text = HeaderCaption(section);
        option.textAlignment = Qt::AlignCenter;
        option.section = section;
        option.position = QStyleOptionHeader::Middle;
        option.orientation = Qt::Horizontal;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
    // The strip over the scroll bar.
    const QRect last = HeaderSectionRect(m_positions);
    // Fills the space right of the last section, up to the widget's edge.
    if (last.right() + 1 < width()) {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = QRect(QPoint(last.right() + 1, 0), QPoint(width() - 1, last.bottom()));
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

void TPlanner::paintSideBar(QPainter& painter) const
{
    const QRect grid = GridRect();
    const QRect bar(QPoint(0, grid.top()), QPoint(grid.left() - 1, height() - 1));
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(bar, face);
    painter.save();
    painter.setClipRect(bar);
    const QColor line = palette().color(QPalette::Mid);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(font());
    // One row past the visible count is drawn so that a partly shown row at the bottom still gets
    // its label, but never past the last displayed slot.
    const int last = std::min(LastDisplayedSlot(), TopSlot() + VisibleSlotCount());
    for (int slot = TopSlot(); slot <= last; ++slot) {
        const int minutes = MinutesOfSlot(slot);
        const QRect row(QPoint(bar.left(), SlotY(slot)), QPoint(bar.right() - 4, SlotY(slot + 1) - 1));
        // Slot 0 counts as an hour start, so a day displayed from 7:30 opens with TimeText(450) in
        // bold.
        const bool hourStart = minutes % 60 == 0 || slot == 0;
        painter.setPen(line);
        // Hour lines cross the whole bar; other slot lines are an 8-pixel tick at its right edge.
        painter.drawLine(hourStart ? bar.left() : bar.right() - 8, row.top(), bar.right(), row.top());
        painter.setPen(palette().color(QPalette::ButtonText));
        if (hourStart) {
            painter.setFont(bold);
            painter.drawText(row, Qt::AlignRight | Qt::AlignTop, TimeText(minutes));
        } else if (m_rowHeight >= metrics.height()) {
            painter.setFont(font());
            painter.drawText(row, Qt::AlignRight | Qt::AlignTop,
                QStringLiteral(":%1").arg(minutes % 60, 2, 10, QLatin1Char('0')));
        }
    }
    painter.restore();
    painter.setPen(line);
    painter.drawLine(bar.right(), bar.top(), bar.right(), bar.bottom());
}

void TPlanner::paintSlots(QPainter& painter) const
{
    const QRect grid = GridRect();
    painter.save();
    painter.setClipRect(grid);
    const QColor active = palette().color(QPalette::Base);
    // Slots outside the active range are 80% of the way to the window colour; slot lines are 45%
    // of the way to Mid.
    const QColor inactive = Mixed(active, palette().color(QPalette::Window), 0.8);
    const QColor slotLine = Mixed(active, palette().color(QPalette::Mid), 0.45);
    const QColor hourLine = palette().color(QPalette::Mid);
    QColor selection = palette().color(QPalette::Highlight);
    // Alpha 110 of 255 lets the slot colours show through the selection.
    selection.setAlpha(110);

    const int first = TopSlot();
    const int last = std::min(LastDisplayedSlot(), first + VisibleSlotCount());
    for (int slot = first; slot <= last; ++slot) {
        const int minutes = MinutesOfSlot(slot);
        const bool isActive = minutes >= m_activeStart && minutes < m_activeEnd;
        const QRect row(QPoint(grid.left(), SlotY(slot)), QPoint(grid.right(), SlotY(slot + 1) - 1));
        painter.fillRect(row, isActive ? active : inactive);
        painter.setPen(minutes % 60 == 0 ? hourLine : slotLine);
        painter.drawLine(row.left(), row.top(), row.right(), row.top());
    }
    // Below the last slot.
    const int endY = SlotY(LastDisplayedSlot() + 1);
    if (endY < grid.bottom())
        painter.fillRect(QRect(QPoint(grid.left(), endY), grid.bottomRight()), palette().color(QPalette::Window));
    if (HasCellSelection()) {
        // The selection spans from the cell of its first slot to the cell of its last.
        const QRect top = CellRect(m_selPos, m_selFrom);
        const QRect bottom = CellRect(m_selPos, m_selTo);
        painter.fillRect(top.united(bottom), selection);
    }
    painter.setPen(hourLine);
    // Lines between positions, ending with the last slot.
    for (int p = 1; p < m_positions; ++p)
        painter.drawLine(ColumnX(p), grid.top(), ColumnX(p), std::min(grid.bottom(), endY));
    painter.restore();
}

void TPlanner::paintItems(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(GridRect());
    // The selected item is left out here and drawn after the loop.
    for (const auto& item : m_items) {
        if (item.get() != m_selected)
            paintItem(painter, item.get());
    }
    // The selected item on top of the others.
    if (m_selected)
        paintItem(painter, m_selected);
    painter.restore();
}

void TPlanner::paintItem(QPainter& painter, const TPlannerItem* item) const
{
    const QRect box = ItemRect(item).adjusted(1, 1, -1, -1);
    // Items outside the grid, or too narrow to show a border, are skipped.
    if (!box.intersects(GridRect()) || box.width() < 2)
        return;
    const QColor base = palette().color(QPalette::Base);
    // An invalid TrackColor falls back to blue.
    const QColor track = item->TrackColor.isValid() ? item->TrackColor : QColor(Qt::blue);
    const bool selected = item == m_selected;

    painter.fillRect(box, Mixed(base, track, 0.08));
    QRect text = box.adjusted(PlannerTrackWidth + PlannerTextMargin, 1, -PlannerTextMargin, -1);
    const int lineHeight = fontMetrics().height() + 2;
    if (item->Caption == TPlannerItem::CaptionType::Time) {
        QFont bold = font();
        bold.setBold(true);
        const QString times = ItemTimeCaption(item);
        painter.setPen(palette().color(QPalette::Text));
        // Below two lines of height the times and the text share one row, the text starting after
        // the times plus a space.
        if (box.height() < 2 * lineHeight) {
            // One row high: the times and the text share the line.
            painter.setFont(bold);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, times);
            text.setLeft(text.left() + QFontMetrics(bold).horizontalAdvance(times + QLatin1Char(' ')));
        } else {
            // In taller items the times sit in a one-line band tinted 25% toward the track colour.
            const QRect caption(QPoint(box.left(), box.top()), QPoint(box.right(), box.top() + lineHeight - 1));
            painter.fillRect(caption, Mixed(base, track, 0.25));
            painter.setFont(bold);
            painter.drawText(caption.adjusted(PlannerTrackWidth + PlannerTextMargin, 0, -PlannerTextMargin, 0),
                Qt::AlignLeft | Qt::AlignVCenter, times);
            text.setTop(caption.bottom() + 1);
        }
        painter.setFont(font());
    }
    painter.fillRect(QRect(box.left(), box.top(), PlannerTrackWidth, box.height()), track);
    // The text of the edited item is not drawn, since the editor covers it.
    if (item != m_editItem) {
        painter.setPen(palette().color(QPalette::Text));
        // The elide width is the text width times the lines that fit: 60 pixels of height with a
        // 15-pixel font allows four widths of text.
        const QString elided = fontMetrics().elidedText(item->Text, Qt::ElideRight,
            text.width() * std::max(1, text.height() / std::max(1, fontMetrics().height())));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, elided);
    }
    painter.setBrush(Qt::NoBrush);
    // The selected item gets a 2-pixel highlight frame, inset so that the frame stays within the
    // box.
    if (selected) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    } else {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

/*
 * Turns a shape's box into one page line or box, with lines centred in the box, and can stretch
 * the shape down to a grown band's bottom.
 */
#include "platform/report/QrShape.h"

#include <algorithm>

QrShape::QrShape(QrBand* band, Kind kind)
    : QrPrintable(band)
    , kind(kind)
{
}

void QrShape::layoutToBandBottom(BandOutput& out, double bandHeight) const
{
    if (!enabled)
        return;
    // The copy has no band, so nothing adopts it; only kind, pen width and the stretched bounds
    // carry over.
    QrShape filling(nullptr, kind);
    filling.penWidthMm = penWidthMm;
    // Example: top 2 and height 5 in a band grown to 20 give height 18; a band shorter than the
    // shape keeps the height at 5.
    filling.setBounds(m_left, m_top, m_width, std::max(m_height, bandHeight - m_top));
    filling.layout(out);
}

void QrShape::layout(BandOutput& out) const
{
    if (!enabled)
        return;
    const QRectF box(m_left, m_top, m_width, m_height);
    switch (kind) {
    case Kind::HorizontalLine:
        out.lines.append(
            PageLine{QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()), penWidthMm});
        break;
    case Kind::VerticalLine:
        out.lines.append(
            PageLine{QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()), penWidthMm});
        break;
    case Kind::Rectangle:
        out.boxes.append(PageBox{box, penWidthMm});
        break;
    }
    out.height = std::max(out.height, box.bottom());
}

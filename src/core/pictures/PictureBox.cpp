/*
 * Two widgets for the photo forms. TImage paints its picture stretched to its own size and passes
 * mouse presses, moves and releases on as signals with widget positions. TScrollBox is a scroll
 * area over a canvas sized to the larger of the viewport and the ranges set by SetScrollRanges, so
 * the ranges alone decide how far it scrolls. The canvas is resized on each range change and each
 * resize of the box.
 */
#include "core/pictures/PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
    // Not declared opaque, so what lies behind shows wherever nothing is painted, as with a null
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::SetPicture(QImage picture)
{
    m_picture = std::move(picture);
    update();
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    // Only the exposed part is scaled, so a zoomed-in photo of many
    // megapixels paints as fast as a small one.
    const QRect exposed = event->rect() & rect();
    // Image pixels per widget pixel: a picture 4000 pixels wide in a widget 1000 wide gives 4,
    // which turns smoothing off below.
    const double sx = double(m_picture.width()) / width();
    const double sy = double(m_picture.height()) / height();
    const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy);
    QPainter painter(this);
    // Smoothing is on only while both factors are under 4.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sx < 4.0 && sy < 4.0);
    painter.drawImage(QRectF(exposed), m_picture, source);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    // Press and release report the button that changed; a move reports every button held.
    emit mouseDown(event->button(), event->position().toPoint());
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->buttons(), event->position().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button(), event->position().toPoint());
}

TScrollBox::TScrollBox(QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new QWidget)
{
    // Not resizable, so the canvas keeps the size SizeCanvas gives it rather than following the
    // viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the parentless canvas here.
    setWidget(m_canvas);
    SizeCanvas();
}

void TScrollBox::SetScrollRanges(QSize ranges)
{
    m_ranges = ranges;
    SizeCanvas();
}

void TScrollBox::ResetScrollPositions()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int TScrollBox::HorzPosition() const
{
    return horizontalScrollBar()->value();
}
int TScrollBox::VertPosition() const
{
    return verticalScrollBar()->value();
}
void TScrollBox::SetHorzPosition(int position)
{
    horizontalScrollBar()->setValue(position);
}
void TScrollBox::SetVertPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

void TScrollBox::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the viewport has its new size when the canvas is sized; the
    // signal comes after both.
    QScrollArea::resizeEvent(event);
    SizeCanvas();
    emit resized();
}

bool TScrollBox::viewportEvent(QEvent* event)
{
    // Only releases that reach the viewport itself are reported, and the event still goes on to
    // the base class.
    if (event->type() == QEvent::MouseButtonRelease)
        emit mouseUp(static_cast<QMouseEvent*>(event)->button());
    return QScrollArea::viewportEvent(event);
}

// The canvas covers the view and reaches as far as the ranges say; a range
// beyond the view is what makes the box scroll.
void TScrollBox::SizeCanvas()
{
    // A view of 800 by 600 with ranges of 1200 by 0 gives a canvas of 1200 by 600, so only the
    // horizontal bar scrolls; unset ranges leave the canvas just covering the view.
    const QSize view = viewport()->size();
    m_canvas->resize(std::max(view.width(), m_ranges.width()), std::max(view.height(), m_ranges.height()));
}

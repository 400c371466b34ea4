#include "platform/widgets/OwnerCorner.h"

#include <QWidget>

namespace {

// The margins between a window's frame and its own area.
QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
        frame.bottom() - inner.bottom()};
}

} // namespace

QRect TopRightInsideOwner(const QRect& ownerFrame, const QSize& size, const QMargins& frame)
{
    const int frameWidth = frame.left() + size.width() + frame.right();
    const QPoint frameTopLeft(ownerFrame.right() + 1 - frameWidth, ownerFrame.top());
    return {frameTopLeft + QPoint(frame.left(), frame.top()), size};
}

void PlaceAtOwnersTopRight(QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return;
    QMargins frame = FrameMargins(window);
    if (frame.isNull())
        frame = FrameMargins(owner);
    // The window's own area is what it sets: a position given with the
    // frame counts only once the window manager has told the frame.
    window->setGeometry(TopRightInsideOwner(owner->frameGeometry(), window->size(), frame));
}

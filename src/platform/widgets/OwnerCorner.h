#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window goes so that its frame's right edge meets the owner's
// frame's right edge and its frame's top the owner's frame's top: the
// window's own area (without its frame), given the owner's frame, the
// window's own size and the margins of the window's frame.
QRect TopRightInsideOwner(const QRect& ownerFrame, const QSize& size, const QMargins& frame);

// Puts the window at the top right of its owner, as the user sees the two
// frames. Until the window manager has framed the window (at its first
// show), its frame is taken to be like the owner's.
void PlaceAtOwnersTopRight(QWidget* window, const QWidget* owner);

#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Where a window was left, per user: section "Users\<user>\Screen\<form name>"
// with "top", "left", "height", "width" and "maximized".
struct FormPlacement {
    // The inside of the window, without the frame the desktop draws round
    // it: a window shown for the first time does not know its frame yet, so
    // a frame position would put it a title bar higher at every start.
    QRect Geometry;
    bool Maximized = false;
};

QString FormPlacementSection(const QString& formName);

// Writes the size and position only while the form is neither maximized nor
// minimized, so a maximized form keeps its last normal placement; writes
// "maximized" always.
void WriteFormPlacement(const QString& formName, const QRect& geometry, bool maximized, bool minimized);
// The stored placement, each value defaulting to the given current one.
FormPlacement ReadFormPlacement(const QString& formName, const FormPlacement& current);
// A form whose left edge lies beyond the screen's width, or whose top lies
// below its height, comes back centred; anything else stays as stored.
QRect PlaceOnScreen(const QRect& geometry, const QRect& screen);
// A form stored on a larger screen than the one it opens on: no bigger than
// the usable area, and moved back left or up until its right and bottom
// edges are inside it. A form that already fits stays where it is.
QRect FitOnScreen(const QRect& geometry, const QRect& area);

void SaveFormPlacement(QWidget* form);
void RestoreFormPlacement(QWidget* form);

// Centres a dialog over its owner's window, or on the screen while the owner
// is hidden (the main window before login); the dialog's size is its own.
void CentreOverOwner(QWidget* dialog);

/*
 * Saves and restores each form's window placement per user through MyRegistry, and centres dialogs
 * over their owner. The write and read functions deal only in values and registry keys.
 * SaveFormPlacement and RestoreFormPlacement take the geometry from the widget and, when
 * restoring, clamp it with PlaceOnScreen and FitOnScreen against the form's screen. Keys live
 * under a section built from CurrentUser and the form's objectName, so both must be set before
 * saving or restoring.
 */
#include "core/common/Funkc_formsize.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QString FormPlacementSection(const QString& formName)
{
    return QStringLiteral("Users\\") + CurrentUser + QStringLiteral("\\Screen\\") + formName;
}

void WriteFormPlacement(const QString& formName, const QRect& geometry, bool maximized, bool minimized)
{
    MyRegistry reg;
    reg.OpenSection(FormPlacementSection(formName));
    if (!maximized && !minimized) {
        reg.WriteInteger(QStringLiteral("height"), geometry.height());
        reg.WriteInteger(QStringLiteral("left"), geometry.left());
        reg.WriteInteger(QStringLiteral("top"), geometry.top());
        reg.WriteInteger(QStringLiteral("width"), geometry.width());
    }
    reg.WriteBool(QStringLiteral("maximized"), maximized);
}

FormPlacement ReadFormPlacement(const QString& formName, const FormPlacement& current)
{
    MyRegistry reg;
    reg.OpenSection(FormPlacementSection(formName));
    const QRect& g = current.Geometry;
    FormPlacement stored;
    // Each key falls back to the current geometry, so a form never saved stays where it is;
    // maximized falls back to false, not to the current state.
    stored.Geometry
        = QRect(reg.ReadInteger(QStringLiteral("left"), g.left()), reg.ReadInteger(QStringLiteral("top"), g.top()),
            reg.ReadInteger(QStringLiteral("width"), g.width()), reg.ReadInteger(QStringLiteral("height"), g.height()));
    stored.Maximized = reg.ReadBool(QStringLiteral("maximized"), false);
    return stored;
}

QRect PlaceOnScreen(const QRect& geometry, const QRect& screen)
{
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    // Only overshoot to the right and below is tested: on a 1920x1080 screen at 0,0, a form at
    // left 2500 is centred, while one at left -500 or exactly 1920 stays.
    if (geometry.left() <= right && geometry.top() <= bottom)
        return geometry;
    QRect centred = geometry;
    // Centring keeps the stored size: an 800x600 form on a 1920x1080 screen moves to 560,240.
    centred.moveTo(screen.x() + (screen.width() - geometry.width()) / 2,
        screen.y() + (screen.height() - geometry.height()) / 2);
    return centred;
}

QRect FitOnScreen(const QRect& geometry, const QRect& area)
{
    // Size is clamped first, then the position: in area 0,0 1366x728, a form at 1000,100 sized
    // 800x600 keeps its size, its right edge 1799 passes 1365, so left becomes 1365-800+1=566; max
    // keeps the left edge inside when the form is as wide as the area.
    QRect fitted(geometry.topLeft(), geometry.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveLeft(std::max(area.left(), area.right() - fitted.width() + 1));
    if (fitted.bottom() > area.bottom())
        fitted.moveTop(std::max(area.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}

namespace {

QRect currentGeometry(const QWidget* form)
{
    return form->geometry();
}

const QScreen* formScreen(const QWidget* form)
{
    // A form without a screen yet uses the primary screen; when both are null, callers get an
    // invalid rectangle and skip their clamping.
    const QScreen* screen = form->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect screenArea(const QWidget* form)
{
    const QScreen* screen = formScreen(form);
    // The virtual geometry spans every screen of the desktop, so a form on a second monitor is not
    // pulled back to the first.
    return screen ? screen->virtualGeometry() : QRect();
}

// Where windows may stand: the screen less the desktop's panels.
QRect usableArea(const QWidget* form)
{
    const QScreen* screen = formScreen(form);
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void SaveFormPlacement(QWidget* form)
{
    WriteFormPlacement(form->objectName(), currentGeometry(form), form->isMaximized(), form->isMinimized());
}

void RestoreFormPlacement(QWidget* form)
{
    // The current geometry is the fallback for keys never written.
    FormPlacement current{currentGeometry(form), form->isMaximized()};
    const FormPlacement stored = ReadFormPlacement(form->objectName(), current);
    const QRect screen = screenArea(form);
    // Each clamp is skipped when its rectangle is invalid, as it is without a screen.
    QRect placed = screen.isValid() ? PlaceOnScreen(stored.Geometry, screen) : stored.Geometry;
    const QRect usable = usableArea(form);
    if (usable.isValid())
        placed = FitOnScreen(placed, usable);
    // The form may not get as small as the screen: its own smallest size,
    // which its layout sets once active, decides where it can stand.
    if (QLayout* layout = form->layout())
        layout->activate();
    // resize is bounded by the form's minimum size, so the real size can exceed the planned one;
    // the second fit uses that real size.
    form->resize(placed.size());
    if (usable.isValid())
        placed = FitOnScreen(QRect(placed.topLeft(), form->size()), usable);
    form->setGeometry(QRect(placed.topLeft(), form->size()));
    // Maximizing comes last, over the restored normal geometry, so leaving the maximized state
    // returns to it.
    if (stored.Maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void CentreOverOwner(QWidget* dialog)
{
    // adjustSize comes first so the frame used for centring has the dialog's final size.
    dialog->adjustSize();
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else if (const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (!area.isValid())
        return;
    const QRect frame = dialog->frameGeometry();
    // The frame's centre is put on the area's centre.
    dialog->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

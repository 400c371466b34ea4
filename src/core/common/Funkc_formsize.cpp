#include "core/common/Funkc_formsize.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QString FormPlacementSection(const QString& formName)
{
    return QStringLiteral("Users\\") + CurrentUser + QStringLiteral("\\Screen\\") + formName;
}

void WriteFormPlacement(const QString& formName, const QRect& geometry, bool maximized,
    bool minimized)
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
    stored.Geometry = QRect(reg.ReadInteger(QStringLiteral("left"), g.left()),
        reg.ReadInteger(QStringLiteral("top"), g.top()),
        reg.ReadInteger(QStringLiteral("width"), g.width()),
        reg.ReadInteger(QStringLiteral("height"), g.height()));
    stored.Maximized = reg.ReadBool(QStringLiteral("maximized"), false);
    return stored;
}

QRect PlaceOnScreen(const QRect& geometry, const QRect& screen)
{
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    if (geometry.left() <= right && geometry.top() <= bottom)
        return geometry;
    QRect centred = geometry;
    centred.moveTo(screen.x() + (screen.width() - geometry.width()) / 2,
        screen.y() + (screen.height() - geometry.height()) / 2);
    return centred;
}

namespace {

QRect currentGeometry(const QWidget* form)
{
    return QRect(form->pos(), form->size());
}

QRect screenArea(const QWidget* form)
{
    const QScreen* screen = form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

void SaveFormPlacement(QWidget* form)
{
    WriteFormPlacement(form->objectName(), currentGeometry(form), form->isMaximized(),
        form->isMinimized());
}

void RestoreFormPlacement(QWidget* form)
{
    FormPlacement current{currentGeometry(form), form->isMaximized()};
    const FormPlacement stored = ReadFormPlacement(form->objectName(), current);
    const QRect screen = screenArea(form);
    const QRect placed = screen.isValid() ? PlaceOnScreen(stored.Geometry, screen) : stored.Geometry;
    form->resize(placed.size());
    form->move(placed.topLeft());
    if (stored.Maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void CentreOverOwner(QWidget* dialog)
{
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
    dialog->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

/*
 * Centres a form on its owner's top-level window while that window is visible, otherwise on the
 * primary screen's available area.
 */
#include "clinical/common/FormCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnOwner(QWidget* form)
{
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // When there is no visible owner and no screen, the area stays invalid and the form is not
    // moved.
    if (!area.isValid())
        return;
    QRect placed(QPoint(), form->size());
    placed.moveCenter(area.center());
    form->move(placed.topLeft());
}

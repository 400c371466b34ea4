/*
 * Runs an in-program drag with mouse events alone. TDragTracker filters the source's events and
 * arms on a button press that the host allows. It starts dragging past a pixel threshold and, on
 * release, emits dragEnded with whatever TargetAt finds. Drop targets and their acceptance tests
 * live in a static hash keyed by widget, and an entry is removed when its widget is destroyed. An
 * override cursor is set when the drag starts and restored in Finish.
 */
#include "core/controls/DragControl.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QWidget>

namespace InternalDrag {

namespace {

QHash<QWidget*, DragOverTest>& DropTargets()
{
    static QHash<QWidget*, DragOverTest> targets;
    return targets;
}

} // namespace

void SetDropTarget(QWidget* target, const DragOverTest& accepts)
{
    if (!target)
        return;
    // The destroyed connection is made only on the first registration; a later call just replaces
    // the test.
    if (!DropTargets().contains(target))
        QObject::connect(target, &QObject::destroyed, [target] { DropTargets().remove(target); });
    DropTargets().insert(target, accepts);
}

QWidget* TargetAt(QPoint globalPosition, QObject* source)
{
    for (QWidget* w = QApplication::widgetAt(globalPosition); w; w = w->parentWidget()) {
        const auto found = DropTargets().constFind(w);
        if (found != DropTargets().constEnd())
            return found.value() && found.value()(source) ? w : nullptr;
    }
    return nullptr;
}

} // namespace InternalDrag

TDragTracker::TDragTracker(QWidget* source, const TDragSourceHost& host, Qt::MouseButton button, int threshold)
    : QObject(source)
    , m_source(source)
    , m_host(host)
    , m_button(button)
    , m_threshold(threshold)
{
    source->installEventFilter(this);
}

bool TDragTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_source)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == m_button) {
            m_armed = m_host.CanBeginDrag(m_source);
            m_start = mouse->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_armed || !(mouse->buttons() & m_button))
            break;
        const QPoint at = mouse->globalPosition().toPoint();
        // The distance is the Manhattan length from the press: starting at (100,100) with
        // threshold 3, a move to (102,101) starts the drag.
        if (!m_dragging && (at - m_start).manhattanLength() >= m_threshold) {
            m_dragging = true;
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        }
        if (m_dragging) {
            const bool taken = InternalDrag::TargetAt(at, m_source) != nullptr;
            QApplication::changeOverrideCursor(taken ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
            // While dragging, moves are eaten so that the source does not react to them.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != m_button)
            break;
        const bool dragged = m_dragging;
        m_armed = false;
        if (dragged) {
            Finish(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TDragTracker::Finish(QPoint globalPosition)
{
    m_dragging = false;
    QApplication::restoreOverrideCursor();
    emit dragEnded(InternalDrag::TargetAt(globalPosition, m_source));
}

#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

// Dragging one control onto another inside the program (a photo slot onto
// a comparison pane, one pane's picture onto another). The source arms a
// tracker when a button goes down; the drag begins once the pointer has
// moved a few pixels with that button held, and when the button comes up
// the source learns what it was dropped on. Drop targets say which sources
// they take.
namespace InternalDrag {

// Called while a source is over the target and when it is dropped there:
// true when the target takes the source.
using DragOverTest = std::function<bool(QObject* source)>;
void SetDropTarget(QWidget* target, const DragOverTest& accepts);
// The drop target at a screen position for a source: the widget there or
// the nearest of its parents that is a drop target taking the source.
QWidget* TargetAt(QPoint globalPosition, QObject* source);

} // namespace InternalDrag

// What a drag tracker asks the owner of its source.
class TDragSourceHost {
public:
    // Asked when the button goes down on the source: whether a drag may
    // start from there.
    virtual bool CanBeginDrag(const QWidget* source) const = 0;

protected:
    ~TDragSourceHost() = default;
};

class TDragTracker : public QObject {
    Q_OBJECT
public:
    // Watches the source's mouse events for drags with the button; the
    // host is asked whether each drag may begin.
    TDragTracker(QWidget* source, const TDragSourceHost& host, Qt::MouseButton button, int threshold = 3);

    bool Dragging() const { return m_dragging; }

signals:
    // The drag ended; the target is none when it was dropped on nothing
    // that takes it.
    void dragEnded(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(QPoint globalPosition);

    QPointer<QWidget> m_source;
    const TDragSourceHost& m_host;
    Qt::MouseButton m_button;
    int m_threshold;
    bool m_armed = false;
    bool m_dragging = false;
    QPoint m_start;
};

#pragma once

#include <QImage>
#include <QScrollArea>
#include <QWidget>

// An image control that stretches its picture to its own size. Mouse
// presses, moves and releases are given out with the position in the
// image's own coordinates, as the photo forms pan and drag by them.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(QImage picture);
    bool Empty() const { return m_picture.isNull(); }
    void Clear() { SetPicture(QImage()); }

signals:
    void mouseDown(Qt::MouseButton button, QPoint position);
    void mouseMove(Qt::MouseButtons buttons, QPoint position);
    void mouseUp(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

// A scroll box whose children stand at positions of their own and whose
// scroll ranges are set apart from its children's extent, as the photo
// layout wants. Children go onto Canvas().
class TScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* parent = nullptr);

    QWidget* Canvas() const { return m_canvas; }
    void SetScrollRanges(QSize ranges);
    QSize ScrollRanges() const { return m_ranges; }
    void ResetScrollPositions();
    int HorzPosition() const;
    int VertPosition() const;
    void SetHorzPosition(int position);
    void SetVertPosition(int position);

signals:
    void resized();
    void mouseUp(Qt::MouseButton button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SizeCanvas();
    QWidget* m_canvas;
    QSize m_ranges;
};

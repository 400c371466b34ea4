#pragma once

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class TPane;

// A row or a column of panes separated by bars that the user drags to share
// the space between neighbours. Each pane's extent is kept as a number (its
// share of the bars included); the panes' rectangles are computed from those
// numbers, and a drag resizes the panes only when the button is released.
class TSplitterWnd : public QWidget {
    Q_OBJECT
public:
    enum TOrientation { swHorizontal, swVertical };
    enum TBarStyle { sbCheckered, sbSolid };
    // The owner may draw (or erase) the dragged bar itself; leaving the flag
    // true asks for the built-in drawing.
    using DragRectHandler = std::function<void(TSplitterWnd* sender, QRect bar, bool& ownerDraw)>;

    explicit TSplitterWnd(QWidget* parent = nullptr);
    ~TSplitterWnd() override;

    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation orientation);
    int Thickness() const { return m_thickness; }
    void SetThickness(int thickness);
    QCursor CursorHorz() const { return m_cursorHorz; }
    void SetCursorHorz(const QCursor& cursor);
    QCursor CursorVert() const { return m_cursorVert; }
    void SetCursorVert(const QCursor& cursor);
    bool ProportionalResize = true;
    TBarStyle BarStyle = sbCheckered;
    bool AllowSizing = true;
    DragRectHandler OnDrawDragRect;
    DragRectHandler OnEraseDragRect;

    TPane* GetPane(int index) const;
    int GetNumPanes() const { return int(m_panes.size()); }
    void InsertPane(TPane* pane);
    void RemovePane(TPane* pane);
    void MovePane(int currentIndex, int newIndex);
    void UpdatePaneRects();
    void ResetPaneIndices();
    void RecalculatePaneSizes(bool all);
    void ResetPaneSizes();
    void AdjustLastPaneSize();
    // The extent the panes share: the height when stacked, else the width.
    int Extent() const;
    int GetDistance(int bar) const;
    int GetDifferenceBetweenPaneAndPoint(int bar, QPoint point) const;
    int GetMinimumPaneSize(int index) const;
    int GetDefaultPaneSize() const;
    QRect GetBarRect(int bar) const;
    QRect GetRectAtDistance(int distance) const;
    QRect GetRectAtPoint(QPoint point) const;
    // The point clamped along the orientation to where the dragged bar may go.
    QPoint CheckMouseBounds(QPoint point) const;
    static int LeftBar(int thickness);
    static int RightBar(int thickness);
    // The rectangle of a pane as UpdatePaneRects places it.
    QRect PaneRect(int index) const;
    // The bar being dragged; -1 when none.
    int DraggedBar() const { return m_dragBar; }
    // The drag rectangle shown on the screen; empty when none.
    QRect ShownDragRect() const { return m_shownRect; }

    // Pane sizes set through the pane; the pair keeps its total.
    void SetPaneSizeOf(TPane* pane, int value);

signals:
    // A bar drag has changed pane sizes.
    void paneResized(TSplitterWnd* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Along(QPoint point) const;
    void DrawDragRect(QRect bar);
    void EraseDragRect(QRect bar);
    void InvertBarRect(QRect bar);
    void ApplyCursor();

    QList<TPane*> m_panes;
    TOrientation m_orientation = swVertical;
    int m_thickness = 3;
    QCursor m_cursorHorz{Qt::SplitVCursor};
    QCursor m_cursorVert{Qt::SplitHCursor};
    int m_dragBar = -1;
    QPoint m_lastPoint;
    QRect m_shownRect;
    QWidget* m_band = nullptr;
};

// A pane of a splitter window. Its content is laid out to fill it.
class TPane : public QWidget {
    Q_OBJECT
public:
    explicit TPane(QWidget* parent = nullptr);
    ~TPane() override;

    TSplitterWnd* SplitterWnd() const { return m_splitter; }
    // Attaches the pane at the end of the container's row, or detaches and
    // hides it (none).
    void SetSplitterWnd(TSplitterWnd* splitter);
    int PaneIndex() const { return m_index; }
    void SetPaneIndex(int index);
    int PaneSize() const { return m_size; }
    void SetPaneSize(int size);
    int MinPaneSize = 0;
    bool EraseBkgnd() const { return m_eraseBackground; }
    void SetEraseBkgnd(bool erase);

private:
    friend class TSplitterWnd;
    QPointer<TSplitterWnd> m_splitter;
    int m_index = -1;
    int m_size = 0;
    bool m_eraseBackground = true;
};

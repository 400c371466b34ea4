/*
 * Exercises TSplitterWnd, which lays out its TPane children side by side (swVertical) or stacked
 * (swHorizontal), with a bar between each pair. Each test builds its case with container(), which
 * makes the window, attaches panes with a 30-pixel minimum and sets every size but the last. The
 * test then reads the sizes back through sizes(). The checks cover the pane and bar rectangles,
 * dragging a bar with the mouse and where the drag stops, attaching and detaching panes, equal and
 * proportional resizing, and the callbacks that let an owner draw the drag rectangle.
 */
#include "core/controls/SplitterWnd.h"
#include "testsupport/TestRegistry.h"

#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>

class SplitterTest : public QObject {
    Q_OBJECT
private slots:
    void barWidths_data();
    void barWidths();
    void twoPanesAndTheirBar();
    void threePanesLeaveBarsBetween();
    void dragStopsAtTheNeighboursMinimum();
    void dragReleasedWhereItBeganChangesNothing();
    void dragMovesTheBar();
    void detachRenumbersAndScales();
    void detachWithoutProportionsGivesTheRestToTheLast();
    void attachOfSizeZeroGetsTheDefault();
    void equalShares_data();
    void equalShares();
    void thicknessZeroIsOne();
    void resizeKeepsProportions();
    void stackedPanes();
    void minimumFollowsTheScrollBar();
    void ownerDrawsTheDragRect();

private:
    // A container of the given width and height with panes of the sizes.
    static std::unique_ptr<TSplitterWnd> container(int width, int height, const QList<int>& sizes,
        TSplitterWnd::TOrientation orientation = TSplitterWnd::swVertical);
    static QList<int> sizes(const TSplitterWnd& w);
};

std::unique_ptr<TSplitterWnd> SplitterTest::container(int width, int height, const QList<int>& sizes,
    TSplitterWnd::TOrientation orientation)
{
    auto w = std::make_unique<TSplitterWnd>();
    w->SetOrientation(orientation);
    w->resize(width, height);
    for (int i = 0; i < sizes.size(); ++i) {
        auto* pane = new TPane;
        // Thirty pixels, so that a drag stops at a known point; when MinPaneSize is unset, the
        // minimum follows the style's scroll bar instead (see minimumFollowsTheScrollBar).
        pane->MinPaneSize = 30;
        pane->SetSplitterWnd(w.get());
    }
    // Set from the first pane on, each neighbour giving or taking the rest.
    for (int i = 0; i + 1 < sizes.size(); ++i)
        w->GetPane(i)->SetPaneSize(sizes[i]);
    return w;
}

// Lists each pane's PaneSize in index order, not its widget geometry, which the bars trim by a
// pixel or two.
QList<int> SplitterTest::sizes(const TSplitterWnd& w)
{
    QList<int> result;
    for (int i = 0; i < w.GetNumPanes(); ++i)
        result.append(w.GetPane(i)->PaneSize());
    return result;
}

void SplitterTest::barWidths_data()
{
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("1") << 1 << 0 << 0;
    QTest::newRow("2") << 2 << 1 << 1;
    QTest::newRow("3") << 3 << 1 << 2;
    QTest::newRow("5") << 5 << 2 << 2;
}

// LeftBar and RightBar are static and take only a thickness; the rows fix the pixels on each side
// of a boundary, e.g. 3 gives 1 on the left and 2 on the right, and 1 gives none on either side.
void SplitterTest::barWidths()
{
    QFETCH(int, thickness);
    QFETCH(int, left);
    QFETCH(int, right);
    QCOMPARE(TSplitterWnd::LeftBar(thickness), left);
    QCOMPARE(TSplitterWnd::RightBar(thickness), right);
}

void SplitterTest::twoPanesAndTheirBar()
{
    auto w = container(400, 100, {200, 200});
    QCOMPARE(sizes(*w), (QList<int>{200, 200}));
    // The sizes stay 200 each while the geometry is trimmed around the boundary at 200: pane 0
    // ends at 199, pane 1 starts at 202 and is 198 wide, and the bar rectangle spans 199 to 202.
    QCOMPARE(w->GetPane(0)->geometry(), QRect(0, 0, 199, 100));
    QCOMPARE(w->GetPane(1)->geometry(), QRect(202, 0, 198, 100));
    QCOMPARE(w->GetBarRect(0), QRect(199, 0, 4, 100));
}

void SplitterTest::threePanesLeaveBarsBetween()
{
    auto w = container(300, 50, {100, 100, 100});
    QCOMPARE(w->GetPane(0)->geometry(), QRect(0, 0, 99, 50));
    // The middle pane is trimmed at both ends: its span from 100 to 200 becomes 102 to 199, which
    // is 97 wide.
    QCOMPARE(w->GetPane(1)->geometry(), QRect(102, 0, 97, 50));
    QCOMPARE(w->GetPane(2)->geometry(), QRect(202, 0, 98, 50));
}

void SplitterTest::dragStopsAtTheNeighboursMinimum()
{
    auto w = container(400, 100, {200, 200});
    w->show();
    // The press lands inside the bar rectangle from 199 to 202, so bar 0 becomes the dragged one
    // and its rectangle is shown at once.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(200, 50));
    QCOMPARE(w->DraggedBar(), 0);
    QVERIFY(!w->ShownDragRect().isEmpty());
    QTest::mouseMove(w.get(), QPoint(395, 50));
    // The drag stops at 370, which is 400 less pane 1's minimum of 30; the shown rectangle begins
    // one pixel left of the boundary, just as the bar rectangle starts at 199 for a boundary at
    // 200.
    QCOMPARE(w->ShownDragRect().x(), 370 - 1);
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(395, 50));
    // The pair keeps its total; the bar's own thickness counts against the
    // pane being enlarged.
    QCOMPARE(sizes(*w), (QList<int>{367, 33}));
    // Release clears both the shown rectangle and the dragged bar index.
    QVERIFY(w->ShownDragRect().isEmpty());
    QCOMPARE(w->DraggedBar(), -1);
}

void SplitterTest::dragReleasedWhereItBeganChangesNothing()
{
    auto w = container(400, 100, {200, 200});
    w->show();
    QSignalSpy resized(w.get(), &TSplitterWnd::paneResized);
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(200, 50));
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(200, 50));
    // paneResized is emitted once even when the bar is let go where it was taken, and the sizes
    // stay unchanged.
    QCOMPARE(resized.count(), 1);
    QCOMPARE(sizes(*w), (QList<int>{200, 200}));
    // Grabbed beside its middle, the bar moves to where it was let go.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(201, 50));
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(201, 50));
    QCOMPARE(sizes(*w), (QList<int>{201, 199}));
}

void SplitterTest::dragMovesTheBar()
{
    auto w = container(400, 100, {200, 200});
    w->show();
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(w.get(), QPoint(120, 10));
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(120, 10));
    // The drag from 200 to 120 moves 80 pixels from pane 0 to pane 1; pane 1's left edge follows
    // at 120 plus its two trimmed pixels.
    QCOMPARE(sizes(*w), (QList<int>{120, 280}));
    QCOMPARE(w->GetPane(1)->geometry().left(), 122);
    // A press on a pane is no press on a bar.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(50, 10));
    QCOMPARE(w->DraggedBar(), -1);
}

void SplitterTest::detachRenumbersAndScales()
{
    auto w = container(400, 100, {100, 100, 200});
    TPane* middle = w->GetPane(1);
    TPane* last = w->GetPane(2);
    // Detaching hides the pane and sets its index to -1, and the panes after it move down one
    // place.
    middle->SetSplitterWnd(nullptr);
    QCOMPARE(middle->PaneIndex(), -1);
    QVERIFY(middle->isHidden());
    QCOMPARE(last->PaneIndex(), 1);
    // The remaining 300 pixels are scaled to fill 400: 100 becomes 133 and 200 becomes 267, which
    // adds up to 400.
    QCOMPARE(sizes(*w), (QList<int>{133, 267}));
    delete middle;
}

void SplitterTest::detachWithoutProportionsGivesTheRestToTheLast()
{
    auto w = container(400, 100, {100, 100, 200});
    w->ProportionalResize = false;
    // The unique_ptr deletes the pane at the end of the test, after it has left the container.
    std::unique_ptr<TPane> middle(w->GetPane(1));
    middle->SetSplitterWnd(nullptr);
    // With ProportionalResize off, the freed 100 pixels go to the last pane, 200 becomes 300, and
    // the first pane keeps its 100.
    QCOMPARE(sizes(*w), (QList<int>{100, 300}));
}

void SplitterTest::attachOfSizeZeroGetsTheDefault()
{
    auto w = container(400, 100, {200, 200});
    auto* pane = new TPane;
    pane->SetSplitterWnd(w.get());
    // An attached pane is numbered after the existing ones, so the third pane gets index 2.
    QCOMPARE(pane->PaneIndex(), 2);
    // The new pane takes its default 75 (and the rounding's pixel); the
    // others shrink in proportion.
    QCOMPARE(sizes(*w), (QList<int>{162, 162, 76}));
    auto stacked = container(100, 400, {200, 200}, TSplitterWnd::swHorizontal);
    auto* another = new TPane;
    another->SetSplitterWnd(stacked.get());
    // Stacked, the new pane takes 50 of the 400-pixel height, and the two others drop from 200 to
    // 175 each.
    QCOMPARE(sizes(*stacked), (QList<int>{175, 175, 50}));
}

void SplitterTest::equalShares_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("panes");
    QTest::addColumn<QList<int>>("expected");
    // The rounding remainder goes to the last pane: 400 over 3 is 133 with 1 left over, so the
    // third pane gets 134; 5 over 2 gives 2 and 3.
    QTest::newRow("3 in 400") << 400 << 3 << QList<int>{133, 133, 134};
    QTest::newRow("2 in 5") << 5 << 2 << QList<int>{2, 3};
    QTest::newRow("1 in 80") << 80 << 1 << QList<int>{80};
}

void SplitterTest::equalShares()
{
    QFETCH(int, extent);
    QFETCH(int, panes);
    QFETCH(QList<int>, expected);
    QList<int> start;
    for (int i = 0; i < panes; ++i)
        start.append(10 * (i + 1));
    auto w = container(extent, 50, start);
    w->ResetPaneSizes();
    QCOMPARE(sizes(*w), expected);
}

void SplitterTest::thicknessZeroIsOne()
{
    auto w = container(400, 100, {200, 200});
    w->SetThickness(0);
    // A thickness of 0 is stored as 1; since LeftBar(1) and RightBar(1) are both 0, neither pane
    // is trimmed, and pane 1 begins one pixel after pane 0's 200.
    QCOMPARE(w->Thickness(), 1);
    QCOMPARE(w->GetPane(0)->geometry(), QRect(0, 0, 200, 100));
    QCOMPARE(w->GetPane(1)->geometry(), QRect(201, 0, 200, 100));
}

void SplitterTest::resizeKeepsProportions()
{
    auto w = container(400, 100, {100, 300});
    w->show();
    w->resize(800, 100);
    // Proportional by default: doubling the width from 400 to 800 doubles both 100 and 300.
    QCOMPARE(sizes(*w), (QList<int>{200, 600}));
    w->ProportionalResize = false;
    w->resize(900, 100);
    // Without proportions, all 100 added pixels go to the last pane.
    QCOMPARE(sizes(*w), (QList<int>{200, 700}));
}

void SplitterTest::stackedPanes()
{
    auto w = container(100, 400, {200, 200}, TSplitterWnd::swHorizontal);
    // Stacked panes are trimmed in height the same way side-by-side panes are trimmed in width,
    // and the cursor is the vertical split one.
    QCOMPARE(w->GetPane(0)->geometry(), QRect(0, 0, 100, 199));
    QCOMPARE(w->GetPane(1)->geometry(), QRect(0, 202, 100, 198));
    QCOMPARE(w->cursor().shape(), Qt::SplitVCursor);
    w->SetOrientation(TSplitterWnd::swVertical);
    // After switching to side by side in a window 100 wide, the two panes share the width equally.
    QCOMPARE(sizes(*w), (QList<int>{50, 50}));
    QCOMPARE(w->cursor().shape(), Qt::SplitHCursor);
}

void SplitterTest::minimumFollowsTheScrollBar()
{
    TSplitterWnd w;
    TPane pane;
    pane.SetSplitterWnd(&w);
    // With MinPaneSize unset, the minimum is twice the style's scroll bar extent; once MinPaneSize
    // is set, it takes that place.
    QCOMPARE(w.GetMinimumPaneSize(0), 2 * w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w));
    pane.MinPaneSize = 30;
    QCOMPARE(w.GetMinimumPaneSize(0), 30);
    pane.SetSplitterWnd(nullptr);
}

void SplitterTest::ownerDrawsTheDragRect()
{
    auto w = container(400, 100, {200, 200});
    w->show();
    QList<QRect> drawn;
    QList<QRect> erased;
    // Both callbacks record the rectangle they receive and set the ownerDraw flag to false.
    w->OnDrawDragRect = [&](TSplitterWnd*, QRect bar, bool& ownerDraw) {
        drawn.append(bar);
        ownerDraw = false;
    };
    w->OnEraseDragRect = [&](TSplitterWnd*, QRect bar, bool& ownerDraw) {
        erased.append(bar);
        ownerDraw = false;
    };
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(w.get(), QPoint(150, 10));
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(150, 10));
    // The bar rectangle is drawn at the press and again at 149 after the move to 150; each
    // rectangle drawn is also erased, and nothing is shown after release.
    QCOMPARE(drawn, (QList<QRect>{QRect(199, 0, 4, 100), QRect(149, 0, 4, 100)}));
    QCOMPARE(erased, (QList<QRect>{QRect(199, 0, 4, 100), QRect(149, 0, 4, 100)}));
    QVERIFY(w->ShownDragRect().isEmpty());
}

ORDIVALE_TEST(SplitterTest)
#include "tst_splitter.moc"

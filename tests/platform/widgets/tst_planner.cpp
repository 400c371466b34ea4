/*
 * Exercises TPlanner, a grid addressed by position and time slot that holds items, through its API
 * and through synthetic mouse, key and context-menu events. init builds a fresh window for each
 * test, with a line edit above the planner so focus can be moved away, and cleanup destroys the
 * window together with both children; paintsAtAnySize renders a planner of its own that is never
 * shown. The mouse and drag helpers feed events straight to the planner, and addItem writes slot
 * indices directly, bypassing the minute conversion that SetItemTimes does. Signals are checked
 * through QSignalSpy, whose recorded argument lists are compared with the expected values.
 */
#include "platform/widgets/TPlanner.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// The planner control through its own API and through synthetic mouse and
// key events, headless.
class PlannerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void slotLengthKeepsRangesAndItemTimes();
    void itemTimesToSlots_data();
    void itemTimesToSlots();
    void timeTexts_data();
    void timeTexts();
    void overlappingItemsShareTheColumn();
    void dragSelectsSlotsAndRightClickReportsThem();
    void rightClickOutsideTheSelectionSelectsThatSlot();
    void keysMoveAndExtendTheSelection();
    void draggingAnItemMovesIt();
    void draggingToAnotherPositionReportsIt();
    void draggingTheBottomEdgeSizesTheItem();
    void clickWithoutDragChangesNothing();
    void doubleClickAndHeaderClick();
    void deleteKeyAsksTheOwner();
    void inPlaceEditing();
    void focusLeavingEndsTheEdit();
    void readOnlyItemsAreNotEdited();
    void clearingWhileEditingKeepsTheText();
    void receiverMayClearItemsInsideASignal();
    void scrolling();
    void paintsAtAnySize_data();
    void paintsAtAnySize();

private:
    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drag(const QPoint& from, const QPoint& to);
    TPlannerItem* addItem(int begin, int end, int position = 0, const QString& text = QString());

    // Owns the per-test window; the planner and the line edit are its children and are destroyed
    // with it in cleanup.
    std::unique_ptr<QWidget> m_window;
    TPlanner* m_planner = nullptr;
    QLineEdit* m_other = nullptr;
};

void PlannerTest::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_other = new QLineEdit(m_window.get());
    m_planner = new TPlanner(m_window.get());
    layout->addWidget(m_other);
    layout->addWidget(m_planner, 1);
    m_window->resize(500, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_planner->SetRowHeight(20);
}

void PlannerTest::cleanup()
{
    m_window.reset();
}

void PlannerTest::mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // A release leaves no button held, while a press or a move keeps the given button held; a
    // move's own button() is NoButton, as Qt sets it for motion.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), m_planner->mapToGlobal(QPointF(at)),
        type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    // sendEvent delivers synchronously to the planner itself, so the point is in the planner's own
    // coordinates and no window hit-testing or event loop takes part.
    QApplication::sendEvent(m_planner, &event);
}

void PlannerTest::drag(const QPoint& from, const QPoint& to)
{
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Both moves, to the midpoint and then to the target, carry the left button as held before the
    // release arrives.
    const QPoint middle = (from + to) / 2;
    mouse(QEvent::MouseMove, middle, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

TPlannerItem* PlannerTest::addItem(int begin, int end, int position, const QString& text)
{
    // ItemEnd is one past the last covered slot, as the planner reports it, so addItem(4, 6)
    // covers slots 4 and 5.
    TPlannerItem* item = m_planner->AddItem();
    item->ItemBegin = begin;
    item->ItemEnd = end;
    item->ItemPos = position;
    item->Text = text;
    return item;
}

void PlannerTest::slotLengthKeepsRangesAndItemTimes()
{
    // 48 slots over 1440 minutes makes each slot 30 minutes long, so 9:00 and 10:00 fall on slots
    // 540 / 30 = 18 and 600 / 30 = 20.
    QCOMPARE(m_planner->SlotCount(), 48);
    m_planner->SetActiveRange(8 * 60 + 30, 17 * 60);
    TPlannerItem* item = m_planner->AddItem();
    m_planner->SetItemTimes(item, 9 * 60, 10 * 60);
    QCOMPARE(item->ItemBegin, 18);
    QCOMPARE(item->ItemEnd, 20);

    // At 15-minute slots the active range becomes 510 / 15 = 34 to 1020 / 15 = 68 and the item 36
    // to 40, while its minutes stay 9:00 to 10:00.
    m_planner->SetSlotMinutes(15);
    QCOMPARE(m_planner->SlotCount(), 96);
    QCOMPARE(m_planner->ActiveStartSlot(), 34);
    QCOMPARE(m_planner->ActiveEndSlot(), 68);
    QCOMPARE(item->ItemBegin, 36);
    QCOMPARE(item->ItemEnd, 40);
    QCOMPARE(m_planner->ItemStartMinutes(item), 9 * 60);
    QCOMPARE(m_planner->ItemEndMinutes(item), 10 * 60);

    // At 60-minute slots 8:30 is not a slot bound, yet the active start still reads 510 minutes,
    // so the minutes survive the change; SetActiveSlots then sets the range by slot, giving 2 * 60
    // and 5 * 60.
    m_planner->SetSlotMinutes(60);
    QCOMPARE(m_planner->ActiveStartMinutes(), 8 * 60 + 30);
    QCOMPARE(m_planner->ActiveEndMinutes(), 17 * 60);
    m_planner->SetActiveSlots(2, 5);
    QCOMPARE(m_planner->ActiveStartMinutes(), 120);
    QCOMPARE(m_planner->ActiveEndMinutes(), 300);
}

void PlannerTest::itemTimesToSlots_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("endSlot");
    // Start slots round down and end slots round up: 9:45 is 585 / 30 = 19.5, so the end is 20;
    // 9:10 is 550 / 30, about 18.3, so the start is 18.
    QTest::newRow("on slot bounds") << 30 << 9 * 60 << 9 * 60 + 30 << 18 << 19;
    QTest::newRow("end inside a slot covers it") << 30 << 9 * 60 << 9 * 60 + 45 << 18 << 20;
    QTest::newRow("start inside a slot") << 30 << 9 * 60 + 10 << 9 * 60 + 30 << 18 << 19;
    // Midnight at the end of the day gives 1440 / 30 = 48, equal to SlotCount.
    QTest::newRow("to the end of the day") << 30 << 23 * 60 << 24 * 60 << 46 << 48;
    // 7:05 to 7:20 in 5-minute slots gives 425 / 5 = 85 and 440 / 5 = 88.
    QTest::newRow("5-minute slots") << 5 << 7 * 60 + 5 << 7 * 60 + 20 << 85 << 88;
}

void PlannerTest::itemTimesToSlots()
{
    QFETCH(int, unit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, begin);
    QFETCH(int, endSlot);
    m_planner->SetSlotMinutes(unit);
    TPlannerItem* item = m_planner->AddItem();
    m_planner->SetItemTimes(item, start, end);
    QCOMPARE(item->ItemBegin, begin);
    QCOMPARE(item->ItemEnd, endSlot);
}

void PlannerTest::timeTexts_data()
{
    QTest::addColumn<bool>("twelve");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    // Hours are unpadded and minutes have two digits; in 24-hour form 1440 wraps to 0:00, and in
    // 12-hour form hours 0 and 12 both show as 12, with am before noon.
    QTest::newRow("24 morning") << false << 9 * 60 + 5 << "9:05";
    QTest::newRow("24 midnight") << false << 0 << "0:00";
    QTest::newRow("24 end of day") << false << 24 * 60 << "0:00";
    QTest::newRow("12 midnight") << true << 0 << "12:00am";
    QTest::newRow("12 noon") << true << 12 * 60 + 5 << "12:05pm";
    QTest::newRow("12 afternoon") << true << 13 * 60 << "1:00pm";
}

void PlannerTest::timeTexts()
{
    QFETCH(bool, twelve);
    QFETCH(int, minutes);
    QFETCH(QString, text);
    m_planner->SetTwelveHour(twelve);
    QCOMPARE(m_planner->TimeText(minutes), text);
}

void PlannerTest::overlappingItemsShareTheColumn()
{
    // a (18 to 22) and b (20 to 24) overlap on slots 20 and 21, so they split position 0's column;
    // c (30 to 32) overlaps nothing and keeps the full cell width.
    TPlannerItem* a = addItem(18, 22);
    TPlannerItem* b = addItem(20, 24);
    TPlannerItem* c = addItem(30, 32);
    const QRect ra = m_planner->ItemRect(a);
    const QRect rb = m_planner->ItemRect(b);
    const QRect rc = m_planner->ItemRect(c);
    const QRect cell = m_planner->CellRect(0, 30);
    QVERIFY(!ra.intersects(rb));
    // ra must fit in about half the cell, with two pixels of slack, and rb lies to its right;
    // ItemAt then maps each half back to its own item.
    QVERIFY(ra.width() < cell.width() / 2 + 2);
    QVERIFY(rb.left() > ra.left());
    QCOMPARE(rc.left(), cell.left());
    QCOMPARE(rc.width(), cell.width());
    QCOMPARE(m_planner->ItemAt(rb.center()), b);
    QCOMPARE(m_planner->ItemAt(ra.center()), a);
}

void PlannerTest::dragSelectsSlotsAndRightClickReportsThem()
{
    QSignalSpy left(m_planner, &TPlanner::plannerLeftClick);
    QSignalSpy right(m_planner, &TPlanner::plannerRightClick);
    drag(m_planner->CellRect(0, 3).center(), m_planner->CellRect(0, 6).center());
    QCOMPARE(left.count(), 1);
    // plannerLeftClick carries the position, the first slot and the last slot, both inclusive: a
    // drag from cell 3 to cell 6 reports 0, 3, 6 and leaves SelFrom at 3 and SelTo at 6.
    QCOMPARE(left.at(0), (QVariantList{0, 3, 6}));
    QCOMPARE(m_planner->SelFrom(), 3);
    QCOMPARE(m_planner->SelTo(), 6);

    // A right click inside the selection reports the whole selection, 3 to 6, not the single slot
    // 5 under the pointer.
    mouse(QEvent::MouseButtonPress, m_planner->CellRect(0, 5).center(), Qt::RightButton);
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.at(0), (QVariantList{0, 3, 6}));

    // Dragging upwards gives the same ordered range.
    drag(m_planner->CellRect(0, 10).center(), m_planner->CellRect(0, 8).center());
    QCOMPARE(left.last(), (QVariantList{0, 8, 10}));
}

void PlannerTest::rightClickOutsideTheSelectionSelectsThatSlot()
{
    // Seven positions give seven columns, so positions 1 to 5 used below exist.
    m_planner->SetPositions(7);
    QSignalSpy right(m_planner, &TPlanner::plannerRightClick);
    m_planner->SelectCells(1, 2, 4);
    // Slot 9 at position 3 lies outside the selection (position 1, slots 2 to 4), so the click
    // replaces the selection with that one slot and reports 3, 9, 9.
    mouse(QEvent::MouseButtonPress, m_planner->CellRect(3, 9).center(), Qt::RightButton);
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.at(0), (QVariantList{3, 9, 9}));

    // On an item the right click selects the item and adds nothing.
    TPlannerItem* item = addItem(12, 14, 3);
    mouse(QEvent::MouseButtonPress, m_planner->ItemRect(item).center(), Qt::RightButton);
    QCOMPARE(right.count(), 1);
    QCOMPARE(m_planner->SelectedItem(), item);

    // The menu key stands for the right click.
    m_planner->SelectCells(2, 5, 7);
    // A keyboard context-menu event reports the current cell selection, position 2 with slots 5 to
    // 7.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), m_planner->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(m_planner, &key);
    QCOMPARE(right.count(), 2);
    QCOMPARE(right.last(), (QVariantList{2, 5, 7}));
}

void PlannerTest::keysMoveAndExtendTheSelection()
{
    m_planner->SetPositions(7);
    QSignalSpy left(m_planner, &TPlanner::plannerLeftClick);
    m_planner->SelectCells(2, 10, 10);
    // Down moves the single-slot selection from 10 to 11; Shift+Down twice extends it from 11 to
    // 13; Right moves to position 3 and collapses it to one slot at 11, the selection's start; Up
    // then goes to 10.
    QTest::keyClick(m_planner, Qt::Key_Down);
    QCOMPARE(left.last(), (QVariantList{2, 11, 11}));
    QTest::keyClick(m_planner, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(m_planner, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(left.last(), (QVariantList{2, 11, 13}));
    QTest::keyClick(m_planner, Qt::Key_Right);
    QCOMPARE(left.last(), (QVariantList{3, 11, 11}));
    QTest::keyClick(m_planner, Qt::Key_Up);
    QCOMPARE(left.last(), (QVariantList{3, 10, 10}));
}

void PlannerTest::draggingAnItemMovesIt()
{
    TPlannerItem* item = addItem(4, 6, 0, "Bērziņš");
    QSignalSpy moved(m_planner, &TPlanner::itemMove);
    QSignalSpy sized(m_planner, &TPlanner::itemSize);
    QSignalSpy selected(m_planner, &TPlanner::itemSelect);
    // Grabbing 3 px below the centre of slot 4 lands inside the item and away from its top edge,
    // which would size the item instead of moving it.
    const QPoint grab = m_planner->CellRect(0, 4).center() + QPoint(0, 3);
    // Five rows down moves the item from 4 to 6 to 9 to 11, with one itemSelect from the press,
    // one itemMove and no itemSize.
    drag(grab, grab + QPoint(0, 5 * m_planner->RowHeight()));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(sized.count(), 0);
    QCOMPARE(item->ItemBegin, 9);
    QCOMPARE(item->ItemEnd, 11);
    // itemMove arguments 1 and 2 hold the slots before the move, 4 and 6, and arguments 3 and 4
    // hold the old and new positions, here both 0.
    const QVariantList args = moved.at(0);
    QCOMPARE(args.at(1).toInt(), 4);
    QCOMPARE(args.at(2).toInt(), 6);
    QCOMPARE(args.at(3).toInt(), 0);
    QCOMPARE(args.at(4).toInt(), 0);

    // Not past the end of the day: the item keeps its length.
    drag(m_planner->ItemRect(item).center(), QPoint(m_planner->ItemRect(item).center().x(), m_planner->height() + 500));
    QVERIFY(item->ItemEnd <= m_planner->SlotCount());
    QCOMPARE(item->Length(), 2);
}

void PlannerTest::draggingToAnotherPositionReportsIt()
{
    m_planner->SetPositions(7);
    TPlannerItem* item = addItem(4, 6, 1);
    QSignalSpy moved(m_planner, &TPlanner::itemMove);
    // Dropping over position 5 at slot 4 changes only the position: itemMove reports 1 and then 5,
    // and the item keeps its begin slot.
    drag(m_planner->ItemRect(item).center(), m_planner->CellRect(5, 4).center() + QPoint(0, 3));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(3).toInt(), 1);
    QCOMPARE(moved.at(0).at(4).toInt(), 5);
    QCOMPARE(item->ItemPos, 5);
    QCOMPARE(item->ItemBegin, 4);
}

void PlannerTest::draggingTheBottomEdgeSizesTheItem()
{
    TPlannerItem* item = addItem(4, 6);
    QSignalSpy sized(m_planner, &TPlanner::itemSize);
    QSignalSpy moved(m_planner, &TPlanner::itemMove);
    const QRect box = m_planner->ItemRect(item);
    // One pixel above the item's bottom counts as its bottom edge, so this drag sizes the item
    // rather than moving it.
    const QPoint edge(box.center().x(), box.bottom() - 1);
    // Releasing over slot 9 makes it the last covered slot, so ItemEnd becomes 10 and ItemBegin
    // stays 4; itemSize reports the old 4 and 6 at arguments 2 and 3.
    drag(edge, m_planner->CellRect(0, 9).center());
    QCOMPARE(sized.count(), 1);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(item->ItemBegin, 4);
    QCOMPARE(item->ItemEnd, 10);
    QCOMPARE(sized.at(0).at(2).toInt(), 4);
    QCOMPARE(sized.at(0).at(3).toInt(), 6);

    // The top edge, and never below one slot.
    const QRect sizedBox = m_planner->ItemRect(item);
    // Dragging the top edge down to slot 15 stops the begin at 9, one slot before ItemEnd 10.
    drag(QPoint(sizedBox.center().x(), sizedBox.top() + 1), m_planner->CellRect(0, 15).center());
    QCOMPARE(item->ItemBegin, 9);
    QCOMPARE(item->ItemEnd, 10);
}

void PlannerTest::clickWithoutDragChangesNothing()
{
    TPlannerItem* item = addItem(4, 6);
    QSignalSpy moved(m_planner, &TPlanner::itemMove);
    QSignalSpy sized(m_planner, &TPlanner::itemSize);
    const QPoint at = m_planner->ItemRect(item).center();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    // A press and a release at one point only select the item and clear any cell selection.
    QCOMPARE(moved.count() + sized.count(), 0);
    QCOMPARE(m_planner->SelectedItem(), item);
    QVERIFY(!m_planner->HasCellSelection());
}

void PlannerTest::doubleClickAndHeaderClick()
{
    m_planner->SetPositions(7);
    m_planner->SetHeaderCaption(0, "Laiks");
    TPlannerItem* item = addItem(4, 6, 2);
    QSignalSpy doubled(m_planner, &TPlanner::itemDblClick);
    QSignalSpy header(m_planner, &TPlanner::headerClick);
    QTest::mouseDClick(m_planner, Qt::LeftButton, Qt::NoModifier, m_planner->ItemRect(item).center());
    QCOMPARE(doubled.count(), 1);
    // itemDblClick carries the item pointer, read back out of the QVariant the spy recorded.
    QCOMPARE(doubled.at(0).at(0).value<TPlannerItem*>(), item);
    QTest::mouseClick(m_planner, Qt::LeftButton, Qt::NoModifier, m_planner->HeaderSectionRect(4).center());
    QTest::mouseClick(m_planner, Qt::LeftButton, Qt::NoModifier, m_planner->HeaderSectionRect(0).center());
    // headerClick reports the section index in the order clicked, section 0 included.
    QCOMPARE(header.count(), 2);
    QCOMPARE(header.at(0).at(0).toInt(), 4);
    QCOMPARE(header.at(1).at(0).toInt(), 0);
}

void PlannerTest::deleteKeyAsksTheOwner()
{
    TPlannerItem* item = addItem(4, 6);
    QSignalSpy deleted(m_planner, &TPlanner::itemDelete);
    m_planner->setFocus();
    QTest::keyClick(m_planner, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 0); // nothing selected
    m_planner->SelectItem(item);
    QTest::keyClick(m_planner, Qt::Key_Delete);
    // itemDelete only asks: the item stays until RemoveItem, which also clears the selection.
    QCOMPARE(deleted.count(), 1);
    QVERIFY(m_planner->Contains(item));
    m_planner->RemoveItem(item);
    QCOMPARE(m_planner->ItemCount(), 0);
    QVERIFY(!m_planner->SelectedItem());
}

void PlannerTest::inPlaceEditing()
{
    TPlannerItem* item = addItem(4, 6, 0, ".");
    QSignalSpy started(m_planner, &TPlanner::itemStartEdit);
    QSignalSpy ended(m_planner, &TPlanner::itemEndEdit);
    m_planner->EditItem(item);
    QCOMPARE(started.count(), 1);
    QVERIFY(m_planner->IsEditing());
    QVERIFY(m_planner->Editor()->isVisible());
    // The old text is selected, so typing replaces it.
    QTest::keyClicks(m_planner->Editor(), "Anna");
    // Shift+Return adds a line break inside the editor; plain Return commits, emitting itemEndEdit
    // once and storing the two typed lines joined by \n.
    QTest::keyClick(m_planner->Editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(m_planner->Editor(), "zobi");
    QTest::keyClick(m_planner->Editor(), Qt::Key_Return);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(item->Text, QString("Anna\nzobi"));
    QVERIFY(!m_planner->IsEditing());
    QVERIFY(!m_planner->Editor()->isVisible());

    // Escape leaves the text as it was and reports no end of an edit.
    m_planner->EditItem(item);
    QTest::keyClicks(m_planner->Editor(), "Cits");
    QTest::keyClick(m_planner->Editor(), Qt::Key_Escape);
    QCOMPARE(item->Text, QString("Anna\nzobi"));
    QCOMPARE(ended.count(), 1);

    // F2 on the selected item starts an edit.
    m_planner->SelectItem(item);
    m_planner->setFocus();
    QTest::keyClick(m_planner, Qt::Key_F2);
    QVERIFY(m_planner->IsEditing());
}

void PlannerTest::focusLeavingEndsTheEdit()
{
    // Focus changes reach widgets only in the active window, so the window is activated and
    // awaited before the editor can take focus.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    TPlannerItem* item = addItem(4, 6, 0, "vecs");
    QSignalSpy ended(m_planner, &TPlanner::itemEndEdit);
    m_planner->EditItem(item);
    // The editor may receive focus only after EditItem returns, so the check polls.
    QTRY_VERIFY(m_planner->Editor()->hasFocus());
    QTest::keyClicks(m_planner->Editor(), "jauns");
    // Moving focus to the line edit commits the edit; the typed text replaces the old text because
    // the editor opens with it selected.
    m_other->setFocus();
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(item->Text, QString("jauns"));

    // Giving the planner the focus ends an edit too.
    m_planner->EditItem(item);
    QTRY_VERIFY(m_planner->Editor()->hasFocus());
    QTest::keyClicks(m_planner->Editor(), "otrs");
    m_planner->setFocus();
    QTRY_COMPARE(ended.count(), 2);
    QCOMPARE(item->Text, QString("otrs"));
}

void PlannerTest::readOnlyItemsAreNotEdited()
{
    TPlannerItem* item = addItem(4, 6, 0, "nedēļa");
    item->ReadOnly = true;
    QSignalSpy started(m_planner, &TPlanner::itemStartEdit);
    // A read-only item refuses the edit without a signal: no editor and no itemStartEdit.
    m_planner->EditItem(item);
    QVERIFY(!m_planner->IsEditing());
    QCOMPARE(started.count(), 0);
    // Read-only items still move.
    QSignalSpy moved(m_planner, &TPlanner::itemMove);
    drag(m_planner->ItemRect(item).center(),
        m_planner->ItemRect(item).center() + QPoint(0, 3 * m_planner->RowHeight()));
    QCOMPARE(moved.count(), 1);
}

void PlannerTest::clearingWhileEditingKeepsTheText()
{
    TPlannerItem* item = addItem(4, 6, 0, ".");
    QString stored;
    // The receiver reads the item during the signal, so ClearItems must end the edit and emit
    // itemEndEdit with the typed text before it frees the item.
    connect(m_planner, &TPlanner::itemEndEdit, this, [&](TPlannerItem* ended) { stored = ended->Text; });
    m_planner->EditItem(item);
    TestSupport::typeText(m_planner->Editor(), "Kalniņa");
    m_planner->ClearItems();
    QCOMPARE(stored, QString("Kalniņa"));
    QCOMPARE(m_planner->ItemCount(), 0);
    QVERIFY(!m_planner->IsEditing());
}

void PlannerTest::receiverMayClearItemsInsideASignal()
{
    TPlannerItem* item = addItem(4, 6);
    // Sender and receiver share a thread, so these direct connections run ClearItems inside the
    // emit during the drag; the drag must finish without touching the freed item.
    connect(m_planner, &TPlanner::itemSelect, m_planner, &TPlanner::ClearItems);
    connect(m_planner, &TPlanner::itemMove, m_planner, &TPlanner::ClearItems);
    const QPoint at = m_planner->ItemRect(item).center();
    drag(at, at + QPoint(0, 4 * m_planner->RowHeight()));
    QCOMPARE(m_planner->ItemCount(), 0);

    TPlannerItem* second = addItem(4, 6);
    m_planner->SelectItem(second);
    // The same holds for itemDelete raised by the Delete key.
    connect(m_planner, &TPlanner::itemDelete, m_planner, &TPlanner::ClearItems);
    QTest::keyClick(m_planner, Qt::Key_Delete);
    QCOMPARE(m_planner->ItemCount(), 0);
}

void PlannerTest::scrolling()
{
    const int visible = m_planner->VisibleSlotCount();
    QVERIFY(visible > 5 && visible < 48);
    // SetTopSlot clamps to the range 0 to SlotCount - visible: 1000 stops at 48 - visible, and -3
    // stops at 0.
    m_planner->SetTopSlot(1000);
    QCOMPARE(m_planner->TopSlot(), 48 - visible);
    m_planner->SetTopSlot(-3);
    QCOMPARE(m_planner->TopSlot(), 0);
    // Selecting an item brings it into view.
    TPlannerItem* late = addItem(44, 46);
    // Selecting the item at slot 44 scrolls so that slot 44 lies within the visible rows.
    m_planner->SelectItem(late);
    QVERIFY(m_planner->TopSlot() <= 44 && 44 < m_planner->TopSlot() + visible);
    QTest::keyClick(m_planner, Qt::Key_Home);
    QCOMPARE(m_planner->TopSlot(), 0);
    // Cells shown below the header follow the top slot.
    m_planner->SetTopSlot(10);
    // With top slot 10, slot 10 starts right under the header, and SlotAt maps the centre of slot
    // 12, two 20-pixel rows plus half a row lower, back to 12.
    QCOMPARE(m_planner->CellRect(0, 10).top(), m_planner->HeaderHeight());
    QCOMPARE(m_planner->SlotAt(m_planner->CellRect(0, 12).center().y()), 12);
}

void PlannerTest::paintsAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("positions");
    QTest::newRow("tiny") << QSize(40, 30) << 1;
    QTest::newRow("day") << QSize(600, 800) << 1;
    QTest::newRow("week narrow") << QSize(300, 400) << 7;
    QTest::newRow("week wide") << QSize(1600, 1000) << 7;
}

void PlannerTest::paintsAtAnySize()
{
    QFETCH(QSize, size);
    QFETCH(int, positions);
    // A planner of its own, never shown, so render draws it at exactly the given size.
    TPlanner planner;
    planner.resize(size);
    planner.SetPositions(positions);
    planner.SetRowHeight(22);
    planner.SetHeaderCaption(0, "Laiks");
    planner.SetHeaderCaption(1, "Pirmdiena, 5. februāris");
    planner.SetActiveRange(8 * 60, 17 * 60);
    // One item per position, at slots 1 to 3, gives every column an item with a long text, a track
    // colour and a time caption.
    for (int p = 0; p < positions; ++p) {
        TPlannerItem* item = planner.AddItem();
        item->ItemBegin = 1;
        item->ItemEnd = 3;
        item->ItemPos = p;
        item->Text = QStringLiteral("Ģirts Ūdris, ļoti gara piezīme par vizīti");
        item->TrackColor = QColor(0, 160, 0);
        item->Caption = TPlannerItem::CaptionType::Time;
    }
    QImage image(size, QImage::Format_ARGB32);
    // Filling with black first means the green the pixel check expects can only come from
    // painting.
    image.fill(Qt::black);
    planner.render(&image);
    if (size.width() < 100)
        return; // drawn without a crash is all there is to see
    // The track bar of the first item is drawn in its colour.
    const QRect box = planner.ItemRect(planner.Item(0));
    // Three pixels in from the item's left edge, at its vertical centre, falls on the track bar,
    // drawn in TrackColor.
    QCOMPARE(QColor(image.pixel(box.left() + 3, box.center().y())), QColor(0, 160, 0));
    // The header stands above the grid and the side bar beside it.
    QVERIFY(planner.GridRect().top() == planner.HeaderHeight());
    // The grid starts below the header, and its left edge is past 0 because the side bar stands to
    // its left.
    QVERIFY(planner.GridRect().left() > 0);
}

ORDIVALE_TEST(PlannerTest)
#include "tst_planner.moc"

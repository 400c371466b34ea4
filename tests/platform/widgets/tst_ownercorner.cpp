/*
 * Checks TopRightInsideOwner and PlaceAtOwnersTopRight: the placed client rectangle keeps its
 * size, and once the frame margins are added back, its right edge and top meet the owner frame's.
 */
#include "platform/widgets/OwnerCorner.h"
#include "testsupport/TestRegistry.h"

#include <QTest>
#include <QWidget>

// A window placed at its owner's top right, as the user sees the two
// frames: whatever the window manager's frame, the frames' right edges and
// tops meet.
class OwnerCornerTest : public QObject {
    Q_OBJECT
private slots:
    void framesMeet_data();
    void framesMeet();
    void shownWindowAtItsOwnersCorner();
};

void OwnerCornerTest::framesMeet_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("no frame") << QMargins();
    QTest::newRow("title bar and thin border") << QMargins(1, 20, 1, 1);
    QTest::newRow("thick border") << QMargins(4, 28, 4, 4);
}

void OwnerCornerTest::framesMeet()
{
    QFETCH(QMargins, frame);
    // With margins (1, 20, 1, 1) the owner's right is 127 + 1026 - 1 = 1152, so the inner rect
    // ends at 1151, starts at 492, and has its top at 37 + 20 = 57.
    const QRect ownerFrame(127, 37, 1026, 721);
    const QSize size(660, 560);
    const QRect inner = TopRightInsideOwner(ownerFrame, size, frame);
    QCOMPARE(inner.size(), size);
    const QRect seen = inner.marginsAdded(frame);
    QCOMPARE(seen.right(), ownerFrame.right());
    QCOMPARE(seen.top(), ownerFrame.top());
}

void OwnerCornerTest::shownWindowAtItsOwnersCorner()
{
    QWidget owner;
    owner.setGeometry(100, 50, 800, 600);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget window(&owner, Qt::Dialog);
    window.resize(300, 200);
    window.show();
    PlaceAtOwnersTopRight(&window, &owner);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_COMPARE polls until its timeout, since a window manager may apply the move after the
    // call returns.
    QTRY_COMPARE(window.frameGeometry().right(), owner.frameGeometry().right());
    QCOMPARE(window.frameGeometry().top(), owner.frameGeometry().top());
    QCOMPARE(window.size(), QSize(300, 200));
}

ORDIVALE_TEST(OwnerCornerTest)
#include "tst_ownercorner.moc"

#include "core/common/MyRegistry.h"
#include "mainwindow/frame/main.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Where the main window comes back after it was left.
class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void windowComesBackWhereItWasLeft();
    void windowBeyondTheScreenComesBackCentred();
    void windowFromALargerScreenFitsThisOne_data();
    void windowFromALargerScreenFitsThisOne();
};

namespace {

void storePlacement(int left, int top, int width, int height)
{
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Screen\\fmMain");
    reg.WriteInteger("left", left);
    reg.WriteInteger("top", top);
    reg.WriteInteger("width", width);
    reg.WriteInteger("height", height);
}

int stored(const char* key)
{
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Screen\\fmMain");
    return reg.ReadInteger(QString::fromLatin1(key), -1);
}

} // namespace

void WindowPlacementTest::windowComesBackWhereItWasLeft()
{
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    // A placement this screen can hold: the window's smallest size, in the
    // screen's corner.
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = practice.window()->minimumSizeHint().expandedTo(practice.window()->minimumSize());
    storePlacement(usable.x(), usable.y(), size.width(), size.height());
    TfmMain* window = practice.logIn();
    // The placement is the inside of the window; in the corner, the
    // desktop keeps the frame that comes round it on the screen.
    QCOMPARE(window->frameGeometry().topLeft(), usable.topLeft());
    QCOMPARE(window->size(), size);

    // Moved and closed, then logged in again, several times: it stays put.
    const QPoint moved = usable.topLeft() + QPoint(std::min(4, usable.width() - size.width()), 0);
    window->move(moved);
    const QPoint inside = window->geometry().topLeft();
    for (int start = 0; start < 3; ++start) {
        window->close();
        QCOMPARE(stored("left"), window->geometry().x());
        QCOMPARE(stored("top"), window->geometry().y());
        QCOMPARE(stored("width"), window->width());
        QCOMPARE(stored("height"), window->height());
        window->LogIn();
        QCOMPARE(window->pos(), moved);
        QCOMPARE(window->geometry().topLeft(), inside);
        QCOMPARE(window->size(), size);
    }
}

void WindowPlacementTest::windowBeyondTheScreenComesBackCentred()
{
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    storePlacement(20000, 100, 800, 600);
    TfmMain* window = practice.logIn();
    const QRect screen = window->screen()->virtualGeometry();
    QCOMPARE(window->geometry().topLeft(),
        QPoint(screen.x() + (screen.width() - 800) / 2, screen.y() + (screen.height() - 600) / 2));
}

void WindowPlacementTest::windowFromALargerScreenFitsThisOne_data()
{
    // Placements left on a larger screen, as fractions of this one.
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("wider and taller") << 0.1 << 0.1 << 1.5 << 1.4;
    QTest::newRow("past the right edge") << 0.6 << 0.1 << 0.8 << 0.5;
    QTest::newRow("past the bottom edge") << 0.1 << 0.7 << 0.5 << 0.6;
}

void WindowPlacementTest::windowFromALargerScreenFitsThisOne()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    storePlacement(int(usable.width() * left), int(usable.height() * top), int(usable.width() * width),
        int(usable.height() * height));
    TfmMain* window = practice.logIn();
    const QRect placed = window->geometry();
    const QRect outside = window->frameGeometry();
    // Along each side the window lies inside the screen, or, where even its
    // smallest size is too large, starts at the screen's edge. The desktop
    // may push it in by its frame, to keep the frame on the screen.
    const int frameLeft = placed.left() - outside.left();
    const int frameTop = placed.top() - outside.top();
    QVERIFY(placed.left() >= usable.left() && placed.top() >= usable.top());
    if (placed.width() <= usable.width())
        QVERIFY(placed.right() <= usable.right() + frameLeft);
    else
        QVERIFY(placed.left() <= usable.left() + frameLeft);
    if (placed.height() <= usable.height())
        QVERIFY(placed.bottom() <= usable.bottom() + frameTop);
    else
        QVERIFY(placed.top() <= usable.top() + frameTop);
}

ORDIVALE_TEST(WindowPlacementTest)
#include "tst_windowplacement.moc"

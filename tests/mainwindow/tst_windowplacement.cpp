/*
 * Tests that the main window's left, top, width and height are kept in the registry section for
 * user anna's fmMain and are applied at the next login. The helpers write or read those four
 * integers directly, so a test can set a placement before login and inspect what closing stored.
 * One test moves the window, then closes it and logs in three times, checking both the stored
 * values and the restored geometry each round. The other test stores a left edge far beyond any
 * screen and expects the window to come back centred on the virtual desktop.
 */
#include "core/common/MyRegistry.h"
#include "mainwindow/main.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

// Where the main window comes back after it was left.
class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void windowComesBackWhereItWasLeft();
    void windowBeyondTheScreenComesBackCentred();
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

// Returns -1 when the key is absent, so a missing value cannot match the positive coordinates
// these tests expect.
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
    // Written before logIn so that the login reads this placement rather than a default.
    storePlacement(120, 90, 900, 640);
    TfmMain* window = practice.logIn();
    QCOMPARE(window->pos(), QPoint(120, 90));
    QCOMPARE(window->size(), QSize(900, 640));

    // Moved and closed, then logged in again, several times: it stays put.
    window->move(200, 150);
    // Three rounds, so a placement that drifts or is stored wrongly on a later close also fails.
    for (int start = 0; start < 3; ++start) {
        window->close();
        // Closing is what writes the current geometry into the section.
        QCOMPARE(stored("left"), window->pos().x());
        QCOMPARE(stored("top"), window->pos().y());
        QCOMPARE(stored("width"), window->width());
        QCOMPARE(stored("height"), window->height());
        // The same window object logs in again and must come back at the moved position with the
        // original size.
        window->LogIn();
        QCOMPARE(window->pos(), QPoint(200, 150));
        QCOMPARE(window->size(), QSize(900, 640));
    }
}

void WindowPlacementTest::windowBeyondTheScreenComesBackCentred()
{
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    storePlacement(20000, 100, 800, 600);
    TfmMain* window = practice.logIn();
    const QRect screen = window->screen()->virtualGeometry();
    // Centring uses the stored 800×600 size. For example, on a 1920×1080 virtual desktop at 0,0
    // the expected point is ((1920-800)/2, (1080-600)/2) = (560, 240).
    QCOMPARE(window->pos(), QPoint(screen.x() + (screen.width() - 800) / 2, screen.y() + (screen.height() - 600) / 2));
}

ORDIVALE_TEST(WindowPlacementTest)
#include "tst_windowplacement.moc"

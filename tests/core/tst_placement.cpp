/*
 * Tests how a form's position, size and maximized flag are saved per user and read back, and how a
 * stored rectangle is brought back onto the screen. SaveFormPlacement and RestoreFormPlacement
 * work on a widget by its object name, while WriteFormPlacement and ReadFormPlacement work on a
 * name and a rectangle. The registry checks show each form's values under the section
 * Users\<CurrentUser>\Screen\<objectName>. PlaceOnScreen and FitOnScreen are checked as pure
 * functions against a fixed 1280 x 1024 screen. Each test gets a fresh temporary program folder
 * and the user "anna", so no stored placement leaks from one test into the next.
 */
#include "core/common/Funkc_formsize.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/users/parole.h"
#include "core/users/userwizard.h"
#include "support/TempProgramFolder.h"
#include "testsupport/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip();
    void shownWindowStoresItsInside();
    void storedPerUser();
    void placeOnScreen_data();
    void placeOnScreen();
    void fitOnScreen_data();
    void fitOnScreen();
    void offScreenFormComesBackCentred();
    void maximizedKeepsTheNormalPlacement();
    void neverStoredLeavesTheFormAsDesigned();
    void loginAndWizardOpenCentred();

private:
    // The whole virtual desktop rather than the available area, so the centring that
    // offScreenFormComesBackCentred expects uses the same rectangle.
    static QRect screenArea() { return QGuiApplication::primaryScreen()->virtualGeometry(); }
    std::unique_ptr<TempProgramFolder> m_dir;
};

void PlacementTest::init()
{
    // A fresh folder per test keeps every saved placement from the previous test out of sight.
    m_dir = std::make_unique<TempProgramFolder>();
    CurrentUser = "anna";
}

void PlacementTest::cleanup()
{
    CurrentUser.clear();
    m_dir.reset();
}

void PlacementTest::roundTrip()
{
    QWidget form;
    form.setObjectName("fmLetter");
    form.resize(420, 300);
    form.move(40, 30);
    SaveFormPlacement(&form);

    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Screen\\fmLetter");
    // A default of -1 makes a key that was never written fail the comparison instead of passing by
    // chance; the same goes for true as the default of "maximized" below.
    QCOMPARE(reg.ReadInteger("left", -1), 40);
    QCOMPARE(reg.ReadInteger("top", -1), 30);
    QCOMPARE(reg.ReadInteger("width", -1), 420);
    QCOMPARE(reg.ReadInteger("height", -1), 300);
    QCOMPARE(reg.ReadBool("maximized", true), false);

    QWidget again;
    again.setObjectName("fmLetter");
    // Starts from a different size, so only the restore can bring it to 420 x 300.
    again.resize(100, 100);
    RestoreFormPlacement(&again);
    QCOMPARE(again.pos(), QPoint(40, 30));
    QCOMPARE(again.size(), QSize(420, 300));
    QVERIFY(!again.windowState().testFlag(Qt::WindowMaximized));
}

void PlacementTest::shownWindowStoresItsInside()
{
    // The desktop's frame is no part of the placement: a window shown for the
    // first time does not know its frame yet, and one stored with it would
    // open a title bar higher at every start.
    QWidget form;
    form.setObjectName("fmLetter");
    form.setGeometry(80, 90, 420, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect inside = form.geometry();
    // Without a frame the geometry and the frame geometry would be equal, and the test could not
    // tell which of them was stored.
    QVERIFY2(form.frameGeometry() != inside, "the test platform draws no frame");
    SaveFormPlacement(&form);
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Screen\\fmLetter");
    QCOMPARE(QPoint(reg.ReadInteger("left", -1), reg.ReadInteger("top", -1)), inside.topLeft());

    // Three save and restore rounds: any drift, such as a title bar's height, would add up and
    // show as a different geometry by the last round.
    for (int start = 0; start < 3; ++start) {
        QWidget again;
        again.setObjectName("fmLetter");
        RestoreFormPlacement(&again);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), inside);
        SaveFormPlacement(&again);
    }
}

void PlacementTest::storedPerUser()
{
    WriteFormPlacement("fmMain", QRect(10, 20, 300, 200), false, false);
    CurrentUser = "juris";
    const FormPlacement current{QRect(1, 2, 3, 4), false};
    // "juris" has nothing stored, so the current placement passed in comes back unchanged.
    QCOMPARE(ReadFormPlacement("fmMain", current).Geometry, QRect(1, 2, 3, 4));
    CurrentUser = "anna";
    QCOMPARE(ReadFormPlacement("fmMain", current).Geometry, QRect(10, 20, 300, 200));
}

void PlacementTest::placeOnScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("inside") << QRect(100, 50, 400, 300) << QRect(100, 50, 400, 300);
    // Centred on the screen: left (1280 - 400) / 2 = 440, top (1024 - 300) / 2 = 362.
    QTest::newRow("left beyond width") << QRect(2000, 50, 400, 300) << QRect(440, 362, 400, 300);
    // An odd height rounds down: (1024 - 301) / 2 = 361.
    QTest::newRow("top beyond height") << QRect(10, 1100, 400, 301) << QRect(440, 361, 400, 301);
    // Left equal to the screen width is not treated as beyond it; only a larger value, such as
    // 2000, recentres.
    QTest::newRow("left exactly at width stays") << QRect(1280, 0, 400, 300) << QRect(1280, 0, 400, 300);
    QTest::newRow("negative left stays") << QRect(-50, 10, 400, 300) << QRect(-50, 10, 400, 300);
    // Centring a form wider than the screen gives a negative left: (1280 - 1500) / 2 = -110.
    QTest::newRow("wider than screen") << QRect(3000, 0, 1500, 300) << QRect(-110, 362, 1500, 300);
}

void PlacementTest::placeOnScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    QCOMPARE(PlaceOnScreen(stored, QRect(0, 0, 1280, 1024)), expected);
}

void PlacementTest::fitOnScreen_data()
{
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<QRect>("expected");
    const QRect inside(100, 50, 400, 300);
    QTest::newRow("inside stays") << inside << inside;
    QTest::newRow("negative left stays") << QRect(-50, 10, 400, 300) << QRect(-50, 10, 400, 300);
    // The right edge 1000 + 400 = 1400 passes 1280, so the form moves to 1280 - 400 = 880.
    QTest::newRow("past the right edge moves left") << QRect(1000, 50, 400, 300) << QRect(880, 50, 400, 300);
    QTest::newRow("left exactly at width comes in") << QRect(1280, 0, 400, 300) << QRect(880, 0, 400, 300);
    // The bottom 900 + 300 = 1200 passes 1024, so the top becomes 1024 - 300 = 724.
    QTest::newRow("past the bottom moves up") << QRect(10, 900, 400, 300) << QRect(10, 724, 400, 300);
    // A form larger than the screen in both directions takes the whole screen, from 0, 0.
    QTest::newRow("larger than the screen shrinks") << QRect(127, 37, 1600, 1200) << QRect(0, 0, 1280, 1024);
}

void PlacementTest::fitOnScreen()
{
    QFETCH(QRect, placed);
    QFETCH(QRect, expected);
    QCOMPARE(FitOnScreen(placed, QRect(0, 0, 1280, 1024)), expected);
}

void PlacementTest::offScreenFormComesBackCentred()
{
    const QRect screen = screenArea();
    QVERIFY(screen.isValid());
    // 500 pixels past the right edge of the desktop, which is far enough that the restore has to
    // recentre the form.
    WriteFormPlacement("fmPhotos", QRect(screen.right() + 500, 20, 300, 200), false, false);

    QWidget form;
    form.setObjectName("fmPhotos");
    RestoreFormPlacement(&form);
    QCOMPARE(form.size(), QSize(300, 200));
    // The stored size is kept and the form is centred with integer division, as in PlaceOnScreen.
    QCOMPARE(form.pos(), QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 200) / 2));
}

void PlacementTest::maximizedKeepsTheNormalPlacement()
{
    QWidget form;
    form.setObjectName("fmMain");
    form.resize(500, 400);
    form.move(60, 70);
    SaveFormPlacement(&form);

    form.setWindowState(Qt::WindowMaximized);
    QVERIFY(form.isMaximized());
    // Saving while maximized sets the flag but keeps the normal geometry from the first save,
    // which the width and left checks below confirm.
    SaveFormPlacement(&form);

    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Screen\\fmMain");
    QCOMPARE(reg.ReadBool("maximized", false), true);
    QCOMPARE(reg.ReadInteger("width", -1), 500);
    QCOMPARE(reg.ReadInteger("left", -1), 60);

    QWidget again;
    again.setObjectName("fmMain");
    RestoreFormPlacement(&again);
    QVERIFY(again.windowState().testFlag(Qt::WindowMaximized));
    // The restored form opens maximized and still carries the 500 x 400 normal size, for when it
    // is restored to normal.
    QCOMPARE(again.size(), QSize(500, 400));

    // A minimized form stores its state only.
    QWidget small;
    small.setObjectName("fmMain");
    small.resize(50, 50);
    small.setWindowState(Qt::WindowMinimized);
    SaveFormPlacement(&small);
    MyRegistry after;
    after.OpenSection("Users\\anna\\Screen\\fmMain");
    // The minimized 50 x 50 form did not overwrite the stored width, and the maximized flag is
    // cleared.
    QCOMPARE(after.ReadInteger("width", -1), 500);
    QCOMPARE(after.ReadBool("maximized", true), false);
}

void PlacementTest::neverStoredLeavesTheFormAsDesigned()
{
    QWidget form;
    form.setObjectName("fmDialogDiagTree");
    form.resize(321, 234);
    form.move(12, 34);
    // With no section stored for this name, the restore leaves the designed size and position
    // alone.
    RestoreFormPlacement(&form);
    QCOMPARE(form.size(), QSize(321, 234));
    QCOMPARE(form.pos(), QPoint(12, 34));
    QVERIFY(!form.isMaximized());
}

void PlacementTest::loginAndWizardOpenCentred()
{
    // Before login the main window is hidden: the dialogs come on the
    // middle of the screen; over a shown owner they come over its middle.
    QWidget hiddenOwner;
    // Never shown, so the dialogs treat it as absent and centre on the screen instead.
    hiddenOwner.setGeometry(0, 0, 1024, 700);
    const QPoint screenMiddle = QGuiApplication::primaryScreen()->availableGeometry().center();
    TfmParole login(&hiddenOwner);
    TfmUserWizard wizard(&hiddenOwner);
    for (const QWidget* dialog : {static_cast<QWidget*>(&login), static_cast<QWidget*>(&wizard)})
        QVERIFY((dialog->frameGeometry().center() - screenMiddle).manhattanLength() <= 2);

    QWidget shownOwner;
    shownOwner.setGeometry(40, 30, 500, 400);
    shownOwner.show();
    TfmUserWizard fromMenu(&shownOwner);
    QVERIFY((fromMenu.frameGeometry().center() - shownOwner.frameGeometry().center()).manhattanLength() <= 2);
}

ORDIVALE_TEST(PlacementTest)
#include "tst_placement.moc"

/*
 * Tests the brightness and contrast filters on single pixels, then the effects dialog reached
 * through RunEffectsDialog, which runs modally. whenEffectsShow queues work on a zero-delay timer
 * that runs once the dialog is open, then leaves through Button2 as the OK choice. The dialog
 * tests show that the picture changes only through a preview: OK without a preview returns the
 * picture unchanged, and OK after a preview returns the previewed image. They also check how the
 * preview is scaled and centred in its panel.
 */
#include "clinical/photos/effects.h"
#include "clinical/photos/effectsFilters.h"
#include "core/pictures/PictureBox.h"
#include "testsupport/PictureFiles.h"
#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using PictureFiles::Bgr;

class EffectsTest : public QObject {
    Q_OBJECT
private slots:
    void brightness_data();
    void brightness();
    void contrast_data();
    void contrast();
    void okWithoutPreviewKeepsThePicture();
    void previewIsWhatOkReturns();
    void previewIsShrunkAndCentred();
    void emptyPictureChangesNothing();

private:
    // One pixel in BGR888, so a filter's result is read back from (0, 0).
    static QImage onePixel(Bgr value);
    // Works the dialog once it is up, then leaves it with "Labi".
    static void whenEffectsShow(std::function<void(TfmEffects*)> work);
};

QImage EffectsTest::onePixel(Bgr value)
{
    QImage image(1, 1, QImage::Format_BGR888);
    PictureFiles::SetPixel(image, 0, 0, value);
    return image;
}

void EffectsTest::whenEffectsShow(std::function<void(TfmEffects*)> work)
{
    // Must be queued before RunEffectsDialog, whose modal loop is what lets the timer fire.
    QTimer::singleShot(0, [work] {
        auto* form = qobject_cast<TfmEffects*>(QApplication::activeModalWidget());
        if (!form) {
            QFAIL("no effects dialog");
            return;
        }
        work(form);
        form->Button2->click();
    });
}

void EffectsTest::brightness_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Bgr>("pixel");
    QTest::addColumn<Bgr>("expected");
    // At level -5 each channel of 101 does not come out the same: blue becomes 50 and green and
    // red become 51.
    QTest::newRow("-5 rounds blue down, green and red up") << -5 << Bgr{101, 101, 101} << Bgr{50, 51, 51};
    QTest::newRow("0 leaves it") << 0 << Bgr{12, 34, 56} << Bgr{12, 34, 56};
    QTest::newRow("10 is white") << 10 << Bgr{12, 34, 56} << Bgr{255, 255, 255};
    QTest::newRow("-10 is black") << -10 << Bgr{12, 34, 56} << Bgr{0, 0, 0};
    // Halfway towards white: 101 becomes 178, 0 becomes 127, and 255 stays.
    QTest::newRow("5 halfway to white") << 5 << Bgr{101, 0, 255} << Bgr{178, 127, 255};
}

void EffectsTest::brightness()
{
    QFETCH(int, level);
    QFETCH(Bgr, pixel);
    QFETCH(Bgr, expected);
    QImage image = onePixel(pixel);
    ApplyBrightness(image, level);
    QCOMPARE(PictureFiles::PixelAt(image, 0, 0), expected);
}

void EffectsTest::contrast_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Bgr>("pixel");
    QTest::addColumn<Bgr>("expected");
    // Only a single strictly greatest channel changes. Ties, equal grey and a channel already at
    // 255 stay as they were.
    QTest::newRow("green dominant rises") << 20 << Bgr{10, 201, 50} << Bgr{10, 211, 50};
    QTest::newRow("tie of the highest stays") << 20 << Bgr{200, 200, 50} << Bgr{200, 200, 50};
    QTest::newRow("full blue stays") << 20 << Bgr{255, 0, 0} << Bgr{255, 0, 0};
    QTest::newRow("blue dominant rises") << 10 << Bgr{155, 20, 30} << Bgr{165, 20, 30};
    QTest::newRow("red dominant rises") << 20 << Bgr{0, 0, 5} << Bgr{0, 0, 55};
    QTest::newRow("grey stays") << 20 << Bgr{90, 90, 90} << Bgr{90, 90, 90};
}

void EffectsTest::contrast()
{
    QFETCH(int, level);
    QFETCH(Bgr, pixel);
    QFETCH(Bgr, expected);
    QImage image = onePixel(pixel);
    ApplyContrast(image, level);
    QCOMPARE(PictureFiles::PixelAt(image, 0, 0), expected);
}

void EffectsTest::okWithoutPreviewKeepsThePicture()
{
    const QImage start = PictureFiles::Pattern(30, 20);
    QImage picture = start;
    whenEffectsShow([](TfmEffects* form) {
        // The sliders move but no preview is made, so OK returns the picture untouched.
        form->TrackBar2->setValue(8);
        form->TrackBar1->setValue(20);
    });
    QVERIFY(RunEffectsDialog(nullptr, picture));
    QCOMPARE(picture, start);
}

void EffectsTest::previewIsWhatOkReturns()
{
    QImage picture = onePixel({101, 101, 101});
    whenEffectsShow([](TfmEffects* form) {
        QCOMPARE(form->TrackBar1->value(), 0);
        QCOMPARE(form->TrackBar2->value(), 0);
        form->TrackBar2->setValue(-5);
        form->Button1->click();
        // A second preview starts again from the picture given.
        form->Button1->click();
        QCOMPARE(PictureFiles::PixelAt(form->PreviewBitmap(), 0, 0), (Bgr{50, 51, 51}));
        QCOMPARE(PictureFiles::PixelAt(form->WorkingBitmap, 0, 0), (Bgr{101, 101, 101}));
    });
    QVERIFY(RunEffectsDialog(nullptr, picture));
    QCOMPARE(PictureFiles::PixelAt(picture, 0, 0), (Bgr{50, 51, 51}));
}

void EffectsTest::previewIsShrunkAndCentred()
{
    // 1000 by 100 is wider than the panel, so the preview is shrunk to the panel width and centred
    // vertically.
    QImage picture = PictureFiles::Pattern(1000, 100);
    QRect placed;
    QRect panel;
    // A picture smaller than the panel is not enlarged; it is centred both ways using integer
    // halves of the spare space.
    QImage small = PictureFiles::Pattern(40, 30);
    QRect smallPlaced;
    whenEffectsShow([&](TfmEffects* form) {
        panel = form->Panel1->rect();
        placed = form->Image1->geometry();
    });
    QVERIFY(RunEffectsDialog(nullptr, picture));
    // The single-precision factor may cost the last pixel.
    QVERIFY(qAbs(placed.width() - panel.width()) <= 1);
    QCOMPARE(placed.left(), 0);
    QCOMPARE(placed.top(), (panel.height() - placed.height()) / 2);
    whenEffectsShow([&](TfmEffects* form) {
        panel = form->Panel1->rect();
        smallPlaced = form->Image1->geometry();
    });
    QVERIFY(RunEffectsDialog(nullptr, small));
    QCOMPARE(smallPlaced, QRect((panel.width() - 40) / 2, (panel.height() - 30) / 2, 40, 30));
}

void EffectsTest::emptyPictureChangesNothing()
{
    // A null image passes through both filters and the dialog unchanged, and the dialog still
    // returns true.
    QImage empty;
    ApplyBrightness(empty, 5);
    ApplyContrast(empty, 5);
    QVERIFY(empty.isNull());
    whenEffectsShow([](TfmEffects* form) { form->Button1->click(); });
    QVERIFY(RunEffectsDialog(nullptr, empty));
    QVERIFY(empty.isNull());
}

ORDIVALE_TEST(EffectsTest)
#include "tst_effects.moc"

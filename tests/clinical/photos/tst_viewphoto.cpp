/*
 * Tests the modal photo viewer TfmViewPhoto: its fit and zoom controls, panning, turning, loading,
 * saving, effects and printing. ShowPhoto runs a modal loop, so each test queues its checks with
 * whenViewerShows before calling it. The queued work runs once the viewer is the active modal
 * widget and then closes it, which lets ShowPhoto return. Nested dialogs are handled the same way,
 * with whenModalShows queued just before the click that opens them. Print tests replace the print
 * dialog with a step given to SetPhotoPrintDialogStep, which cleanup clears, and check the PDFs
 * with the pdftoppm and pdfinfo tools.
 */
#include "clinical/photos/effects.h"
#include "clinical/photos/viewphoto.h"
#include "clinical/photos/viewphotoPrint.h"
#include "core/data/datamod.h"
#include "core/options/optionsWidgets.h"
#include "core/pictures/Changegraphicformat.h"
#include "core/pictures/PictureBox.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "support/RecordPractice.h"
#include "testsupport/PictureFiles.h"
#include "testsupport/PrintDialogOffer.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class ViewPhotoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFittedWithZoomControlsResting();
    void zoomButtonsStopAtTheirLimits();
    void zoomStartsAtOneHundred();
    void panningOnlyInZoomModeWithTheLeftButton();
    void turnsAreLaidOutAgain();
    void unreadablePictureIsNotShown_data();
    void unreadablePictureIsNotShown();
    void givenBitmapIsCopied();
    void saveOverwritesTheShownFile();
    void saveAsSwitchesToTheNewFile();
    void failedSaveSaysWhyAndKeepsThePicture();
    void saveOnADiskThatTakesNothing_data();
    void saveOnADiskThatTakesNothing();
    void loadingAnUnreadableFileNamesIt();
    void effectsChangeTheViewersPictureOnly();
    void printedPhotoIsCentredBelowTheCaption();
    void cancelledPrintPrintsNothing();
    void photoPrintedIntoAFileIsKeptFromOthers();
    void printsIntoTheFileTheDialogOffers_data();
    void printsIntoTheFileTheDialogOffers();
    void printOnAFullDiskLeavesNoCutFile_data();
    void printOnAFullDiskLeavesNoCutFile();

private:
    // Runs `work` on the viewer once its modal loop runs, then closes it.
    static void whenViewerShows(std::function<void(TfmViewPhoto*)> work);
    // Runs `work` on the next modal widget (a nested dialog) once it is up.
    static void whenModalShows(std::function<void(QWidget*)> work);
    // Writes a patterned JPEG, 640×480 by default, into the test's folder and returns its path.
    QString photo(const QString& name, QSize size = QSize(640, 480));
    std::unique_ptr<QTemporaryDir> m_dir;
    // No patient list is open: the prints name no patient.
    THdbc m_noDatabase;
    TOEDataSet m_noPatients{&m_noDatabase};
};

void ViewPhotoTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void ViewPhotoTest::cleanup()
{
    // Print steps capture the test's locals by reference. Clearing the step keeps a later print
    // from calling into a finished test's stack.
    SetPhotoPrintDialogStep({});
}

QString ViewPhotoTest::photo(const QString& name, QSize size)
{
    const QString path = m_dir->filePath(name);
    PictureFiles::WriteJpeg(PictureFiles::Pattern(size.width(), size.height()), path);
    return path;
}

void ViewPhotoTest::whenViewerShows(std::function<void(TfmViewPhoto*)> work)
{
    // A zero-delay timer fires from the next event loop to run, which is the one ShowPhoto starts.
    QTimer::singleShot(0, [work] {
        auto* viewer = qobject_cast<TfmViewPhoto*>(QApplication::activeModalWidget());
        // If the active modal widget is no viewer, ShowPhoto showed nothing, and the test fails
        // here instead of waiting.
        if (!viewer) {
            QFAIL("no viewer");
            return;
        }
        work(viewer);
        // Without this close, the modal loop would never end and ShowPhoto would not return.
        viewer->close();
    });
}

void ViewPhotoTest::whenModalShows(std::function<void(QWidget*)> work)
{
    // Must be queued before the click that opens the dialog, because that click blocks inside the
    // dialog's own loop. work gets whatever modal widget is up, which may be null.
    QTimer::singleShot(0, [work] { work(QApplication::activeModalWidget()); });
}

// With btFakels unchecked the viewer is in fit mode: the zoom percentage rests at 100 and its spin
// edit and buttons are disabled.
void ViewPhotoTest::opensFittedWithZoomControlsResting()
{
    const QString path = photo("a.jpg");
    TfmViewPhoto viewer(m_noPatients);
    bool seen = false;
    whenViewerShows([&](TfmViewPhoto* v) {
        seen = true;
        QVERIFY(!v->btFakels->isChecked());
        QVERIFY(!v->edProcenti->isEnabled());
        QCOMPARE(v->edProcenti->value(), 100);
        QVERIFY(!v->btPlus->isEnabled());
        QVERIFY(!v->btMinus->isEnabled());
        QVERIFY(!v->btEqually->isEnabled());
        QCOMPARE(v->FilePath(), path);
        QCOMPARE(v->Picture().size(), QSize(640, 480));
        // Fitted: the picture lies inside the box, shrunk.
        QVERIFY(v->sbPhoto->rect().contains(v->Image1->geometry()));
        QCOMPARE(v->windowTitle(), QString("Foto skatīšana"));
    });
    // ShowPhoto returns true for a readable photo, after its modal loop ends.
    QVERIFY(viewer.ShowPhoto(path));
    QVERIFY(seen);
}

// btFakels switches to zoom mode. Zoom moves in steps of 20 between 20 and 400 %: 390 plus a step
// stops at 400, and 40 minus a step reaches 20. Each button is disabled at its own limit.
void ViewPhotoTest::zoomButtonsStopAtTheirLimits()
{
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        v->btFakels->click();
        QVERIFY(v->btPlus->isEnabled());
        v->edProcenti->setValue(390);
        v->btPlus->click();
        QCOMPARE(v->edProcenti->value(), 400);
        QVERIFY(!v->btPlus->isEnabled());
        QVERIFY(v->btMinus->isEnabled());
        v->edProcenti->setValue(40);
        v->btMinus->click();
        QCOMPARE(v->edProcenti->value(), 20);
        QVERIFY(!v->btMinus->isEnabled());
        QVERIFY(v->btPlus->isEnabled());
        // btEqually goes back to 100 %, the photo's own 640×480.
        v->btEqually->click();
        QCOMPARE(v->edProcenti->value(), 100);
        QCOMPARE(v->Image1->size(), QSize(640, 480));
        v->btPlus->click();
        // One step up from 100 is 120 %: 640×480 × 1.2 = 768×576.
        QCOMPARE(v->Image1->size(), QSize(768, 576));
        // Back to fit mode: the zoom controls rest again.
        v->btFakels->click();
        QVERIFY(!v->edProcenti->isEnabled());
        QVERIFY(!v->btPlus->isEnabled());
        QVERIFY(v->Image1->width() < 640);
    });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
}

// A second ShowPhoto on the open viewer puts it back into fit mode. The next switch to zoom then
// starts at 100 %, so the 100×80 photo shows at 100×80.
void ViewPhotoTest::zoomStartsAtOneHundred()
{
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([this](TfmViewPhoto* v) {
        v->btFakels->click();
        v->btPlus->click();
        QCOMPARE(v->edProcenti->value(), 120);
        // Showing another photo returns to fit mode at 100 %.
        QVERIFY(v->ShowPhoto(photo("b.jpg", QSize(100, 80))));
        QVERIFY(!v->btFakels->isChecked());
        v->btFakels->click();
        QCOMPARE(v->edProcenti->value(), 100);
        QCOMPARE(v->Image1->size(), QSize(100, 80));
    });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
}

// Only a left-button drag in zoom mode scrolls the photo box. While it lasts the cursor is a
// pointing hand, and release removes it. A press at (50, 50) moved to (20, 30) scrolls by (30,
// 20).
void ViewPhotoTest::panningOnlyInZoomModeWithTheLeftButton()
{
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        // Fit mode: nothing scrolls.
        QTest::mousePress(v->Image1, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseMove(v->Image1, QPoint(20, 30));
        QTest::mouseRelease(v->Image1, Qt::LeftButton, {}, QPoint(20, 30));
        QCOMPARE(v->sbPhoto->HorzPosition(), 0);
        v->btFakels->click();
        v->btPlus->click();
        QTest::mousePress(v->Image1, Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseMove(v->Image1, QPoint(20, 30));
        QTest::mouseRelease(v->Image1, Qt::RightButton, {}, QPoint(20, 30));
        QCOMPARE(v->sbPhoto->HorzPosition(), 0);
        // Dragged left and up by (30, 20): the picture follows the pointer.
        QTest::mousePress(v->Image1, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        QTest::mouseMove(v->Image1, QPoint(20, 30));
        QCOMPARE(v->sbPhoto->HorzPosition(), 30);
        QCOMPARE(v->sbPhoto->VertPosition(), 20);
        QTest::mouseRelease(v->Image1, Qt::LeftButton, {}, QPoint(20, 30));
        QVERIFY(!QApplication::overrideCursor());
    });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
}

// Each turn swaps width and height, and in zoom mode the image widget follows. Right, left, left:
// 640×480 → 480×640 → 640×480 → 480×640.
void ViewPhotoTest::turnsAreLaidOutAgain()
{
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        v->btFakels->click();
        v->btRight->click();
        QCOMPARE(v->Picture().size(), QSize(480, 640));
        QCOMPARE(v->Image1->size(), QSize(480, 640));
        v->btLeft->click();
        v->btLeft->click();
        QCOMPARE(v->Picture().size(), QSize(480, 640));
    });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
}

// A "-" row writes no file, so the path does not exist.
void ViewPhotoTest::unreadablePictureIsNotShown_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("text") << QByteArray("hello");
    QTest::newRow("missing") << QByteArray("-");
}

void ViewPhotoTest::unreadablePictureIsNotShown()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir->filePath("bad.jpg");
    if (content != "-")
        QVERIFY(PictureFiles::WriteFile(path, content));
    TfmViewPhoto viewer(m_noPatients);
    bool shown = false;
    // Started with zero delay and not single-shot, the guard keeps firing during ShowPhoto. If the
    // viewer ever becomes modal, it records that and closes it, so the test fails instead of
    // hanging.
    QTimer guard;
    connect(&guard, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == &viewer) {
            shown = true;
            viewer.close();
        }
    });
    guard.start(0);
    QVERIFY(!viewer.ShowPhoto(path));
    QVERIFY(!shown);
}

// When ShowPhoto is given a picture, the viewer shows that picture, not the file at the path,
// which here does not exist. Turning it in the viewer must leave the caller's image unchanged.
void ViewPhotoTest::givenBitmapIsCopied()
{
    QImage given = PictureFiles::Pattern(50, 40);
    const QImage original = given;
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        QCOMPARE(v->Picture().size(), QSize(50, 40));
        v->btRight->click();
    });
    QVERIFY(viewer.ShowPhoto("/nowhere/pane.jpg", &given));
    QCOMPARE(given, original);
}

// Save writes the turned photo back over the shown file, so it reloads as 480×640.
void ViewPhotoTest::saveOverwritesTheShownFile()
{
    const QString path = photo("a.jpg");
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        v->btRight->click();
        v->btSave->click();
    });
    QVERIFY(viewer.ShowPhoto(path));
    QCOMPARE(LoadPictureAsBitmap(path).size(), QSize(480, 640));
}

// Save As writes the still unturned photo to copy.bmp and makes it the viewer's file. The
// following turn and Save then change only the copy, and the original stays 640×480.
void ViewPhotoTest::saveAsSwitchesToTheNewFile()
{
    const QString path = photo("a.jpg");
    const QString copy = m_dir->filePath("copy.bmp");
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([&](TfmViewPhoto* v) {
        // Queued before btSaveAs, whose click blocks in the file dialog.
        whenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            TestSupport::chooseInFileDialog(dialog, copy);
        });
        v->btSaveAs->click();
        QCOMPARE(v->FilePath(), copy);
        v->btLeft->click();
        v->btSave->click();
    });
    QVERIFY(viewer.ShowPhoto(path));
    QCOMPARE(LoadPictureAsBitmap(path).size(), QSize(640, 480));
    QCOMPARE(LoadPictureAsBitmap(copy).size(), QSize(480, 640));
}

// SaveTo into a folder that does not exist returns false, keeps the picture and the viewer's file,
// and shows one error naming the target path.
void ViewPhotoTest::failedSaveSaysWhyAndKeepsThePicture()
{
    const QString path = photo("a.jpg");
    TestSupport::ScriptedMessages messages;
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([&](TfmViewPhoto* v) {
        QVERIFY(!v->SaveTo(m_dir->filePath("no/such/folder/x.jpg")));
        QCOMPARE(v->Picture().size(), QSize(640, 480));
        QCOMPARE(v->FilePath(), path);
    });
    QVERIFY(viewer.ShowPhoto(path));
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().first().contains("no/such/folder/x.jpg"));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
}

void ViewPhotoTest::saveOnADiskThatTakesNothing_data()
{
    // Supplies the kind and cause columns fetched below.
    UnwritableFolder::AddRows();
}

// "Saglabāt" of a turned photo whose folder takes no writes: the doctor
// reads why in Latvian, and the file keeps the photo as it was.
void ViewPhotoTest::saveOnADiskThatTakesNothing()
{
    QFETCH(UnwritableFolder::Kind, kind);
    QFETCH(QString, cause);
    // The folder is given 1 MiB.
    UnwritableFolder folder(m_dir->filePath("foto"), kind, 1024 * 1024);
    if (!folder.Made())
        QSKIP(qPrintable(folder.Failure()));
    // The photo must be written before Close makes the folder unwritable.
    const QString path = photo("foto/a.jpg");
    if (!folder.Close())
        QSKIP(qPrintable("the folder cannot be made unwritable here: " + folder.Failure()));
    TestSupport::ScriptedMessages messages;
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        v->btRight->click();
        QTest::mouseClick(v->btSave, Qt::LeftButton);
    });
    QVERIFY(viewer.ShowPhoto(path));
    // The message gives the path in quotes, a colon, then the cause on its own line.
    QCOMPARE(messages.texts(), QStringList{"Foto neizdevās saglabāt \"" + path + "\":\n" + cause});
    // The file still holds the photo unturned.
    QCOMPARE(LoadPictureAsBitmap(path).size(), QSize(640, 480));
}

// Loading an unreadable file from the viewer's own Load button leaves it with no picture but keeps
// it open, and the file is reported by its path.
void ViewPhotoTest::loadingAnUnreadableFileNamesIt()
{
    const QString bad = m_dir->filePath("bad.JPG");
    QVERIFY(PictureFiles::WriteFile(bad, "broken"));
    TestSupport::ScriptedMessages messages;
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([&](TfmViewPhoto* v) {
        whenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            TestSupport::chooseInFileDialog(dialog, bad);
        });
        v->btLoad->click();
        QVERIFY(v->Picture().isNull());
        QVERIFY(v->isVisible());
    });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
    QCOMPARE(messages.texts(), QStringList{"Nepareizs foto formāts.\n\"" + bad + "\""});
}

// Effects applied from the viewer change the picture it shows, here a pixel from grey 101 to BGR
// (50, 51, 51). The file on disk stays 101.
void ViewPhotoTest::effectsChangeTheViewersPictureOnly()
{
    QImage plain = PictureFiles::Plain(20, 10, QColor(101, 101, 101));
    const QString path = m_dir->filePath("plain.bmp");
    QVERIFY(SavePictureFile(plain, path, 70));
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) {
        whenModalShows([](QWidget* w) {
            auto* effects = qobject_cast<TfmEffects*>(w);
            QVERIFY(effects);
            effects->TrackBar2->setValue(-5);
            effects->Button1->click();
            effects->Button2->click();
        });
        v->btEffects->click();
        QCOMPARE(PictureFiles::PixelAt(v->Picture(), 3, 3), (PictureFiles::Bgr{50, 51, 51}));
    });
    QVERIFY(viewer.ShowPhoto(path));
    QCOMPARE(PictureFiles::PixelAt(LoadPictureAsBitmap(path), 3, 3), (PictureFiles::Bgr{101, 101, 101}));
}

// The page as printed to a PDF, rendered back to an image: the photo's
// block of colour lies where the printer canvas put it.
void ViewPhotoTest::printedPhotoIsCentredBelowTheCaption()
{
    // A practice with a shown patient, so DM1->setPatient gives the print a name for its caption.
    RecordPractice practice;
    QVERIFY(practice.isValid());
    practice.showPatient(practice.addPatient("Jānis", "Bērziņš"));
    const QString pdf = m_dir->filePath("photo.pdf");
    const QString path = m_dir->filePath("red.bmp");
    QVERIFY(SavePictureFile(PictureFiles::Plain(640, 480, Qt::red), path, 70));
    int pageWidth = 0;
    int resolution = 0;
    // Instead of the print dialog: a borderless A4 PDF. The resolution and page width in printer
    // pixels are kept to compute the expected layout.
    SetPhotoPrintDialogStep([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        resolution = printer.resolution();
        pageWidth = printer.pageLayout().paintRectPixels(resolution).width();
        return true;
    });
    TfmViewPhoto viewer(*DM1->setPatient);
    whenViewerShows([](TfmViewPhoto* v) { v->btPrint->click(); });
    QVERIFY(viewer.ShowPhoto(path));

    // Computes the layout the viewer's print should have used: the 640×480 photo becomes
    // 2560×1920, its top at 300, centred across the page width.
    const PhotoPrintLayout layout = ComputePhotoPrintLayout(QSize(640, 480), 40, pageWidth);
    QCOMPARE(layout.Picture.size(), QSize(2560, 1920));
    QCOMPARE(layout.Picture.top(), 300);
    QCOMPARE(layout.Picture.left(), (pageWidth - 2560) / 2);

    const QStringList lines = TestSupport::pdfLines(pdf);
    // The caption is the patient's name with the photo's path in brackets.
    QVERIFY2(lines.join('\n').contains("Jānis Bērziņš (" + path + ")"), qPrintable(lines.join('\n')));

    constexpr int dpi = 100;
    // pdftoppm renders the page at 100 dpi into a single page.png.
    QVERIFY(
        QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, m_dir->filePath("page")})
        == 0);
    const QImage page(m_dir->filePath("page.png"));
    QVERIFY(!page.isNull());
    QRect red;
    // The bounding box of every strongly red pixel is where the photo landed.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                red |= QRect(x, y, 1, 1);
        }
    }
    // Converts printer pixels to rendered pixels. At 1200 dpi, for example, the scale is 1/12 and
    // 2560 becomes about 213.
    const double scale = double(dpi) / resolution;
    const QRectF expected(layout.Picture.left() * scale, 300 * scale, 2560 * scale, 1920 * scale);
    // Two rendered pixels of slack allow for rounding in the PDF and the renderer.
    QVERIFY2(qAbs(red.left() - expected.left()) <= 2 && qAbs(red.top() - expected.top()) <= 2
            && qAbs(red.width() - expected.width()) <= 2 && qAbs(red.height() - expected.height()) <= 2,
        qPrintable(QString("red %1,%2 %3x%4 page %5")
                       .arg(red.x())
                       .arg(red.y())
                       .arg(red.width())
                       .arg(red.height())
                       .arg(page.width())));
    // The photo's centre must lie within 2 pixels of the page's centre.
    QVERIFY(qAbs((red.left() + red.right()) / 2.0 - page.width() / 2.0) <= 2);
}

// A print step that returns false stands for a cancelled dialog: no PDF may be written.
void ViewPhotoTest::cancelledPrintPrintsNothing()
{
    const QString pdf = m_dir->filePath("none.pdf");
    SetPhotoPrintDialogStep([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    TfmViewPhoto viewer(m_noPatients);
    whenViewerShows([](TfmViewPhoto* v) { v->btPrint->click(); });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
    QVERIFY(!QFile::exists(pdf));
}

// Printed into a file through the real printer set-up's "Drukāt datnē
// (PDF)": the patient's photo and name are the owner's and the group's
// only, whatever the umask.
void ViewPhotoTest::photoPrintedIntoAFileIsKeptFromOthers()
{
    RecordPractice practice;
    QVERIFY(practice.isValid());
    practice.showPatient(practice.addPatient("Jānis", "Bērziņš"));
    // With umask 0, a file gets no group or other restrictions unless the print sets its own
    // permissions.
    const TestSupport::ScopedUmask permissive(0);
    const QString pdf = m_dir->filePath("photo.pdf");
    bool answered = false;
    TfmViewPhoto viewer(*DM1->setPatient);
    whenViewerShows([&](TfmViewPhoto* v) {
        // Queued before btPrint, whose click blocks in the real printer dialog. answered shows
        // that the dialog was answered.
        TestSupport::printIntoFileWhenAsked(pdf, &answered);
        v->btPrint->click();
    });
    QVERIFY(viewer.ShowPhoto(photo("a.jpg")));
    QVERIFY(answered);
    QVERIFY2(TestSupport::pdfLines(pdf).join('\n').contains("Jānis Bērziņš"),
        qPrintable(TestSupport::pdfLines(pdf).join('\n')));
    QVERIFY(TestSupport::OwnerAndGroupOnly(pdf));
}

void ViewPhotoTest::printsIntoTheFileTheDialogOffers_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("photoName");
    // Whether the whole caption fits on the page's line (a long one runs off it).
    QTest::addColumn<bool>("wholeCaption");
    // Rows cover a name with spaces, characters no file name may hold, and long non-ASCII names
    // whose caption cannot fit on one line.
    QTest::newRow("a renamed photo") << "Anna"
                                     << "Bērziņa"
                                     << "Bērziņa Anna c111.bmp" << true;
    QTest::newRow("characters a file name cannot hold") << "Anna/Marija"
                                                        << "Bērziņa: \"Ozola\" <1|2>"
                                                        << "a*b?c\\d.bmp" << true;
    QTest::newRow("a long name") << QString(60, QChar(0x0161)) << QString(60, QChar(0x0101))
                                 << QString(120, QChar(0x017E)) + ".bmp" << false;
}

// The print dialog offers a file named after the print job; "Drukāt" with
// that file as offered prints the photo into it.
void ViewPhotoTest::printsIntoTheFileTheDialogOffers()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, photoName);
    QFETCH(bool, wholeCaption);
    RecordPractice practice;
    QVERIFY(practice.isValid());
    practice.showPatient(practice.addPatient(first, last));
    const QString folder = m_dir->filePath("foto/2026");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(photoName);
    QVERIFY(SavePictureFile(PictureFiles::Plain(64, 48, Qt::red), path, 70));
    const QTemporaryDir home;
    PrintDialogOffer offer;
    SetPhotoPrintDialogStep([&](QPrinter& printer, QWidget*) {
        // Records what the dialog offers for this print job's document name, with home.path() as
        // the home folder. The printer then prints into exactly that file.
        offer = OfferOfPrintDialog(printer.docName(), home.path());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(offer.File);
        // Accepted says whether the offered file was taken, so a refusal ends the print as a
        // cancel would.
        return offer.Accepted;
    });
    TfmViewPhoto viewer(*DM1->setPatient);
    whenViewerShows([](TfmViewPhoto* v) { v->btPrint->click(); });
    QVERIFY(viewer.ShowPhoto(path));
    QVERIFY2(offer.Shown, "the print dialog did not come up on the virtual X server");
    QVERIFY2(offer.Accepted, qPrintable(offer.File + ": " + offer.Refusal));
    const QFileInfo offered(offer.File);
    // The offered file lies directly in the given home folder.
    QCOMPARE(offered.absolutePath(), QFileInfo(home.path()).absoluteFilePath());
    QVERIFY2(offered.fileName().endsWith(".pdf"), qPrintable(offer.File));
    QProcess info;
    info.start("pdfinfo", {offer.File});
    QVERIFY(info.waitForFinished());
    QCOMPARE(info.exitCode(), 0);
    // Exactly one page.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages: +1\n")));
    // The caption printed is still the patient's name and the photo's whole path.
    const QString printed = TestSupport::pdfLines(offer.File).join('\n');
    // A caption too long for its line is checked only for the first name.
    QVERIFY2(printed.contains(wholeCaption ? PhotoPrintCaption(first, last, path) : first), qPrintable(printed));
}

void ViewPhotoTest::printOnAFullDiskLeavesNoCutFile_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("over an earlier print") << true;
    QTest::newRow("a new file") << false;
}

// A print into a file on a full disk says so, leaves an earlier file as it
// was and no new, empty or temporary file beside it.
void ViewPhotoTest::printOnAFullDiskLeavesNoCutFile()
{
    QFETCH(bool, existing);
    RecordPractice practice;
    QVERIFY(practice.isValid());
    practice.showPatient(practice.addPatient("Jānis", "Bērziņš"));
    const QString folder = m_dir->filePath("disk");
    // A 256 KiB disk mounted at folder, skipped where none can be mounted.
    const SmallDisk disk(folder, 256 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    const QString pdf = QDir(folder).filePath("foto.pdf");
    SetPhotoPrintDialogStep([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    const QString shown = photo("a.jpg");
    // The "existing" row first prints a good PDF into the same file, to be compared after the
    // failed print.
    if (existing) {
        TfmViewPhoto earlier(*DM1->setPatient);
        whenViewerShows([](TfmViewPhoto* v) { v->btPrint->click(); });
        QVERIFY(earlier.ShowPhoto(shown));
        QVERIFY(!TestSupport::pdfLines(pdf).isEmpty());
    }
    const QByteArray before = TestSupport::fileBytes(pdf);
    // Fills the disk so the next print cannot write.
    QVERIFY(disk.Fill());
    TestSupport::ScriptedMessages messages;
    TfmViewPhoto viewer(*DM1->setPatient);
    whenViewerShows([](TfmViewPhoto* v) { v->btPrint->click(); });
    QVERIFY(viewer.ShowPhoto(shown));
    // The error names the file in quotes, with the cause on a second line.
    QCOMPARE(messages.texts(), QStringList{"Nevar ierakstīt failu \"" + pdf + "\".\nDiskā nav brīvas vietas"});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(TestSupport::fileBytes(pdf), before);
    // Only the disk's filler and any earlier print remain. No partial or temporary file is left,
    // hidden ones included.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        existing ? QStringList({"filler", "foto.pdf"}) : QStringList{"filler"});
}

ORDIVALE_TEST(ViewPhotoTest)
#include "tst_viewphoto.moc"

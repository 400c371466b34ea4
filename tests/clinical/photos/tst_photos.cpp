/*
 * Tests the photo comparison window TfmPhotos: which panes each layout attaches, where LoadImageA
 * puts a picture, how right-button drags and the pane menu move, clear and replace pictures, and
 * how unreadable files are reported. Each test gets a new window from init, built over a
 * ListedRecordPhotos and an empty patient data set, plus a new temporary folder where photo()
 * writes patterned JPEGs. cleanup destroys the window, so no test sees another's panes. Tests
 * drive the window through its own widgets (radio buttons, check boxes, spin edits, menu actions)
 * and read the result back through PaneFileName, PaneEmpty, PanePicture and PaneAttached.
 */
#include "clinical/photos/PhotosHost.h"
#include "clinical/photos/photos.h"
#include "clinical/photos/viewphoto.h"
#include "core/controls/SplitterWnd.h"
#include "core/options/optionsWidgets.h"
#include "core/pictures/PictureBox.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "testsupport/PictureFiles.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The main window's side of the comparison window: the record photos a
// test lists.
struct ListedRecordPhotos : TPhotosHost {
    // Set by a test before PreparePaneMenu; init clears it, so every test starts with no record
    // photos.
    QStringList Photos;
    // Returned as stored, so a test can put empty or blank entries in it and see which menu items
    // the window hides.
    QStringList RecordPhotos() const override { return Photos; }
};

class PhotosTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutOfFourFillsItsPanesInOrder();
    void hiddenPanesKeepTheirPictures();
    void layoutsAttachTheirPanes_data();
    void layoutsAttachTheirPanes();
    void paneIndexAboveSevenMeansTheFirst();
    void dragMovesAPictureWithItsZoom();
    void dragOntoItsOwnPaneChangesNothing();
    void clearAllEmptiesHiddenPanes();
    void menuFollowsThePane();
    void recordPhotosAreListed();
    void recordPhotoReplacesTheCurrentPane();
    void unreadableFileIsNamedAndLeavesThePaneEmpty();
    void untickedFitZoomsThePane();
    void damagedFilesAreNamedOneByOne();
    void closingOnlyHides();

private:
    // Writes a patterned JPEG of the given size into the test's folder and returns its path.
    QString photo(const QString& name, QSize size = QSize(320, 240));
    // The middle of a widget on the screen.
    static QPoint centre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    // Recreated by init, so each test's photos lie in a folder of their own.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Handed to the window's constructor by reference. m_form is declared after it, so the window
    // is destroyed first.
    ListedRecordPhotos m_recordPhotos;
    // No patient list is open: the prints name no patient.
    THdbc m_noDatabase;
    // Built over m_noDatabase, which is declared above it and so exists first.
    TOEDataSet m_noPatients{&m_noDatabase};
    std::unique_ptr<TfmPhotos> m_form;
};

void PhotosTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_recordPhotos.Photos.clear();
    m_form = std::make_unique<TfmPhotos>(m_recordPhotos, m_noPatients);
}

void PhotosTest::cleanup()
{
    // Destroying the window here means the next init starts from a hidden window with no pictures.
    m_form.reset();
}

QString PhotosTest::photo(const QString& name, QSize size)
{
    const QString path = m_dir->filePath(name);
    PictureFiles::WriteJpeg(PictureFiles::Pattern(size.width(), size.height()), path);
    return path;
}

// With the four-pane layout, an index of -1 fills the attached panes in order 0, 1, 4, 5. Once
// they are all full, the next picture goes back to pane 0.
void PhotosTest::layoutOfFourFillsItsPanesInOrder()
{
    TfmPhotos& f = *m_form;
    // A new window is hidden until a picture is loaded into it.
    QVERIFY(f.isHidden());
    f.rb4->click();
    for (int i = 1; i <= 4; ++i)
        f.LoadImageA(photo(QString("%1.jpg").arg(i)), -1);
    QVERIFY(f.isVisible());
    QCOMPARE(f.PaneFileName(0), m_dir->filePath("1.jpg"));
    QCOMPARE(f.PaneFileName(1), m_dir->filePath("2.jpg"));
    // Pane 4 is the first of the bottom row (see hiddenPanesKeepTheirPictures), so four panes make
    // a 2×2 grid.
    QCOMPARE(f.PaneFileName(4), m_dir->filePath("3.jpg"));
    QCOMPARE(f.PaneFileName(5), m_dir->filePath("4.jpg"));
    // Pane 2 is not in the four-pane layout, so it stays empty.
    QVERIFY(f.PaneEmpty(2));
    // All four attached panes are full, so 5.jpg replaces pane 0. Its 100×50 size shows that
    // PanePicture holds the new picture.
    f.LoadImageA(photo("5.jpg", QSize(100, 50)), -1);
    QCOMPARE(f.PaneFileName(0), m_dir->filePath("5.jpg"));
    QCOMPARE(f.PanePicture(0).size(), QSize(100, 50));
    // A newly loaded picture is fitted: its box is ticked and enabled, and its zoom spin edit is
    // disabled.
    QVERIFY(f.CheckBoxes[0]->isChecked());
    QVERIFY(f.CheckBoxes[0]->isEnabled());
    QVERIFY(!f.SpinEdits[0]->isEnabled());
}

// Narrowing the layout detaches panes without emptying them. Widening it again puts panes 0–3 back
// into the top splitter and 4–7 into the bottom one.
void PhotosTest::hiddenPanesKeepTheirPictures()
{
    TfmPhotos& f = *m_form;
    for (int i = 0; i < 8; ++i)
        f.LoadImageA(photo(QString("%1.jpg").arg(i)), -1);
    // Two panes use only the top splitter, so the bottom row is hidden.
    f.rb2->click();
    QCOMPARE(f.spwTop->GetNumPanes(), 2);
    QVERIFY(f.PaneBotom->isHidden());
    for (int i = 2; i < 8; ++i) {
        QVERIFY(!f.PaneAttached(i));
        QVERIFY(!f.PaneEmpty(i));
    }
    QVERIFY(!f.Panes[2]->isVisible());
    f.rb8->click();
    QCOMPARE(f.spwTop->GetNumPanes(), 4);
    QCOMPARE(f.spwBotom->GetNumPanes(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.spwTop->GetPane(i), f.Panes[i]);
        QCOMPARE(f.spwBotom->GetPane(i), f.Panes[4 + i]);
        QVERIFY(f.Panes[i]->isVisible());
    }
    QCOMPARE(f.PaneFileName(6), m_dir->filePath("6.jpg"));
    // Equal shares after a layout change.
    QCOMPARE(f.Panes[0]->PaneSize(), f.Panes[1]->PaneSize());
}

// Rows are a layout size and the panes it must show. Six panes take the first three of each row:
// 0, 1, 2 and 4, 5, 6.
void PhotosTest::layoutsAttachTheirPanes_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QList<int>>("attached");
    QTest::newRow("1") << 1 << QList<int>{0};
    QTest::newRow("2") << 2 << QList<int>{0, 1};
    QTest::newRow("4") << 4 << QList<int>{0, 1, 4, 5};
    QTest::newRow("6") << 6 << QList<int>{0, 1, 2, 4, 5, 6};
    QTest::newRow("8") << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void PhotosTest::layoutsAttachTheirPanes()
{
    QFETCH(int, layout);
    QFETCH(QList<int>, attached);
    TfmPhotos& f = *m_form;
    f.show();
    // Going through layout 1 first means every row starts from the same layout, not from the one
    // the previous row left behind.
    f.SetPaneLayout(1);
    f.SetPaneLayout(layout);
    QList<int> seen;
    for (int i = 0; i < 8; ++i) {
        // show() was called, so an attached pane must also be visible on screen.
        if (f.PaneAttached(i) && f.Panes[i]->isVisible())
            seen.append(i);
    }
    QCOMPARE(seen, attached);
}

// An index outside 0–7 loads into pane 0.
void PhotosTest::paneIndexAboveSevenMeansTheFirst()
{
    m_form->LoadImageA(photo("a.jpg"), 12);
    QCOMPARE(m_form->PaneFileName(0), m_dir->filePath("a.jpg"));
}

// Unticking fit and zooming to 150 % should survive a right-button drag to pane 3. The source pane
// empties and the target becomes the current pane with the same zoom: 320×240 at 150 % is 480×360.
void PhotosTest::dragMovesAPictureWithItsZoom()
{
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("a.jpg"), 0);
    // The click unticks the fit box, which enables the spin edit.
    f.CheckBoxes[0]->click();
    f.SpinEdits[0]->setValue(150);
    // Until the window is exposed, mapToGlobal and mapFromGlobal give no real screen positions for
    // the drop point.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    TImage* from = f.Images[0];
    const QPoint press = from->rect().center();
    // The drop point is the centre of pane 3, expressed in the dragged image's own coordinates.
    const QPoint drop = from->mapFromGlobal(centre(f.ScrollBoxes[3]));
    QTest::mousePress(from, Qt::RightButton, {}, press);
    // A first 10-pixel move goes past the 3-pixel threshold, so the gesture counts as a drag and
    // not a click.
    QTest::mouseMove(from, press + QPoint(10, 0));
    QTest::mouseMove(from, drop);
    QTest::mouseRelease(from, Qt::RightButton, {}, drop);
    QVERIFY(f.PaneEmpty(0));
    // An empty pane's fit box is disabled.
    QVERIFY(!f.CheckBoxes[0]->isEnabled());
    QVERIFY(!f.PaneEmpty(3));
    QCOMPARE(f.PaneFileName(3), m_dir->filePath("a.jpg"));
    QVERIFY(!f.CheckBoxes[3]->isChecked());
    QVERIFY(f.CheckBoxes[3]->isEnabled());
    QVERIFY(f.SpinEdits[3]->isEnabled());
    QCOMPARE(f.SpinEdits[3]->value(), 150);
    QCOMPARE(f.Images[3]->size(), QSize(480, 360));
    QCOMPARE(f.CurrentPane, 3);
    // The drag cursor is gone once the button is released.
    QVERIFY(!QApplication::overrideCursor());
}

// A drag released over its own pane leaves the picture where it was. A right press and release
// less than 3 pixels apart opens the pane menu instead.
void PhotosTest::dragOntoItsOwnPaneChangesNothing()
{
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("a.jpg"), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    TImage* image = f.Images[1];
    const QPoint press = image->rect().center();
    QTest::mousePress(image, Qt::RightButton, {}, press);
    QTest::mouseMove(image, press + QPoint(6, 6));
    QTest::mouseRelease(image, Qt::RightButton, {}, press + QPoint(6, 6));
    QVERIFY(!f.PaneEmpty(1));
    QCOMPARE(f.PaneFileName(1), m_dir->filePath("a.jpg"));
    // A right button that never moved the 3 pixels is a click: the menu.
    QTest::mousePress(image, Qt::RightButton, {}, press);
    QTest::mouseRelease(image, Qt::RightButton, {}, press + QPoint(1, 0));
    // QTRY_VERIFY polls until the menu is up.
    QTRY_VERIFY(f.pmImage->isVisible());
    // Closing the popup keeps it from lingering into the next test.
    f.pmImage->close();
    QVERIFY(!f.PaneEmpty(1));
}

void PhotosTest::clearAllEmptiesHiddenPanes()
{
    TfmPhotos& f = *m_form;
    for (int i = 0; i < 8; ++i)
        f.LoadImageA(photo(QString("%1.jpg").arg(i)), i);
    // With one pane, panes 1–7 are hidden but still hold pictures.
    f.rb1->click();
    // "Clear all" empties every pane, including the hidden ones.
    f.miClearAll->trigger();
    for (int i = 0; i < 8; ++i) {
        QVERIFY(f.PaneEmpty(i));
        QVERIFY(!f.CheckBoxes[i]->isEnabled());
    }
    // The panes keep the names of what they showed.
    QCOMPARE(f.PaneFileName(5), m_dir->filePath("5.jpg"));
}

// PreparePaneMenu shows the items that fit CurrentPane. A full pane hides Add and shows Change,
// Effects, View, Clear and Clear all. An empty pane shows only Add and Clear all.
void PhotosTest::menuFollowsThePane()
{
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("a.jpg"), 2);
    // Set directly, as a right click on pane 2 would set it.
    f.CurrentPane = 2;
    f.PreparePaneMenu();
    QVERIFY(!f.miAdd->isVisible());
    for (QAction* item : {f.miChange, f.miEffects, f.miViewImage, f.miClear, f.miClearAll})
        QVERIFY(item->isVisible());
    f.miClear->trigger();
    QVERIFY(f.PaneEmpty(2));
    f.PreparePaneMenu();
    QVERIFY(f.miAdd->isVisible());
    for (QAction* item : {f.miChange, f.miEffects, f.miViewImage, f.miClear})
        QVERIFY(!item->isVisible());
    // Clear all stays visible even when no pane holds a picture.
    QVERIFY(f.miClearAll->isVisible());
}

// Empty and blank record photos get no menu item. An item's text is the file name alone, with "&"
// doubled so the menu does not take it as a shortcut marker.
void PhotosTest::recordPhotosAreListed()
{
    TfmPhotos& f = *m_form;
    // One entry for each of the menu's record photo items. Entries 1, 2, 4, 5 and 6 are empty or
    // blank.
    m_recordPhotos.Photos = {"Foto\\2009\\a.jpg", "", "  ", "b&c.jpg", "", "", "", "x/y/h.jpg"};
    f.PreparePaneMenu();
    QList<int> visible;
    for (int i = 0; i < 8; ++i) {
        if (f.RecordPhotoItems[i]->isVisible())
            visible.append(i);
    }
    QCOMPARE(visible, (QList<int>{0, 3, 7}));
    QCOMPARE(f.RecordPhotoItems[0]->text(), QString("a.jpg"));
    QCOMPARE(f.RecordPhotoItems[3]->text(), QString("b&&c.jpg"));
    // Backslashes in the stored name come back as slashes in the path.
    QVERIFY(f.RecordPhotoPath(0).endsWith("/Foto/2009/a.jpg"));
    // Another page: no record photos at all.
    m_recordPhotos.Photos.clear();
    f.PreparePaneMenu();
    for (QAction* item : f.RecordPhotoItems)
        QVERIFY(!item->isVisible());
}

// Choosing a record photo from the menu loads it into the current pane, replacing the picture
// already there.
void PhotosTest::recordPhotoReplacesTheCurrentPane()
{
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("old.jpg"), 4);
    const QString fresh = photo("fresh.jpg", QSize(90, 60));
    // Entry 0 is a null string, so the fresh photo is item 1.
    m_recordPhotos.Photos = {QString(), fresh};
    f.CurrentPane = 4;
    f.PreparePaneMenu();
    f.RecordPhotoItems[1]->trigger();
    QCOMPARE(f.PanePicture(4).size(), QSize(90, 60));
    QVERIFY(f.PaneFileName(4).endsWith("fresh.jpg"));
}

// A file that cannot be read as a picture empties the pane it was loaded into and is reported by
// its full path.
void PhotosTest::unreadableFileIsNamedAndLeavesThePaneEmpty()
{
    // The texts of the messages the window shows while this object lives are read back through
    // texts().
    TestSupport::ScriptedMessages messages;
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("good.jpg"), 0);
    const QString bad = m_dir->filePath("bad.jpg");
    // 100 bytes of 'x' are not a JPEG.
    QVERIFY(PictureFiles::WriteFile(bad, QByteArray(100, 'x')));
    // Loaded into pane 0, which already shows good.jpg, so the failure must also empty it.
    f.LoadImageA(bad, 0);
    QVERIFY(f.PaneEmpty(0));
    QVERIFY(!f.CheckBoxes[0]->isEnabled());
    // The report gives the path in quotes on a second line.
    QCOMPARE(messages.texts(), QStringList{"Nepareizs foto formāts.\n\"" + bad + "\""});
}

// Damaged copies of a good photo sent to the window one after another: each
// either shows or is reported by its own name, and the window stays usable.
void PhotosTest::damagedFilesAreNamedOneByOne()
{
    TestSupport::ScriptedMessages messages;
    TfmPhotos& f = *m_form;
    // Every damaged copy is derived from the bytes of this valid 160×120 JPEG.
    QFile good(photo("good.jpg", QSize(160, 120)));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray data = good.readAll();
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        const QString name = m_dir->filePath(QString("damaged%1.jpg").arg(i));
        // The copy's damage varies with i, so all 200 files differ.
        QVERIFY(PictureFiles::WriteFile(name, PictureFiles::Damaged(data, i)));
        // Counting the messages before each load ties any new message to this one file.
        const qsizetype before = messages.shown().size();
        // i % 8 cycles the loads through panes 0–7.
        f.LoadImageA(name, i % 8);
        if (f.PaneEmpty(i % 8)) {
            ++failed;
            QCOMPARE(messages.shown().size(), before + 1);
            QVERIFY(messages.texts().last().contains(name));
        } else {
            QCOMPARE(messages.shown().size(), before);
        }
    }
    // At least half of the copies must fail, so the failure path is really exercised.
    QVERIFY(failed >= 100);
    // The window must still load a good file after all these failures.
    f.LoadImageA(m_dir->filePath("good.jpg"), 0);
    QVERIFY(!f.PaneEmpty(0));
}

// A 1000×800 photo is shrunk while fitted. Unticking fit shows it at the spin edit's percentage:
// 100 % is 1000×800, 50 % is 500×400, and ApplyViewPercentage(20) gives 200×160. Ticking fit again
// disables the spin edit and shrinks it once more.
void PhotosTest::untickedFitZoomsThePane()
{
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("a.jpg", QSize(1000, 800)), 0);
    QVERIFY(f.Images[0]->width() < 1000);
    f.CheckBoxes[0]->click();
    QVERIFY(f.SpinEdits[0]->isEnabled());
    QCOMPARE(f.Images[0]->size(), QSize(1000, 800));
    f.SpinEdits[0]->setValue(50);
    QCOMPARE(f.Images[0]->size(), QSize(500, 400));
    f.ApplyViewPercentage(20);
    QCOMPARE(f.Images[0]->size(), QSize(200, 160));
    f.CheckBoxes[0]->click();
    QVERIFY(!f.SpinEdits[0]->isEnabled());
    QVERIFY(f.Images[0]->width() < 1000);
}

// Closing the window only hides it and keeps its pictures. The next load shows it again and, with
// pane 0 still full, goes to pane 1.
void PhotosTest::closingOnlyHides()
{
    TfmPhotos& f = *m_form;
    f.LoadImageA(photo("a.jpg"), 0);
    QVERIFY(f.isVisible());
    f.close();
    QVERIFY(f.isHidden());
    QVERIFY(!f.PaneEmpty(0));
    f.LoadImageA(photo("b.jpg"), -1);
    QVERIFY(f.isVisible());
    QCOMPARE(f.PaneFileName(1), m_dir->filePath("b.jpg"));
}

ORDIVALE_TEST(PhotosTest)
#include "tst_photos.moc"

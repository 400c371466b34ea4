/*
 * Checks the picture routines. LoadPictureAsBitmap reads JPEG, bitmap and metafiles, chosen by
 * extension, into 24-bit BGR888 images or a null image. SavePictureFile writes JPEG or bitmap by
 * name with a quality and keeps the old file when it fails. The tests also cover the left and
 * right turns, and ComputePictureLayout with FitImageInBox, which size and place a picture in a
 * scroll box. PictureFiles builds the test pictures and files, damaged copies included, and
 * several tests put a time bound on a load, with OutsideReader::Run checked to give up at its
 * limit.
 */
#include "core/pictures/Changegraphicformat.h"
#include "core/pictures/PictureBox.h"
#include "platform/io/OutsideReader.h"
#include "testsupport/PictureFiles.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using PictureFiles::Bgr;
using PictureFiles::PixelAt;

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void extensionDecidesTheKind_data();
    void extensionDecidesTheKind();
    void bitmapsComeBackAt24Bits_data();
    void bitmapsComeBackAt24Bits();
    void jpegKeepsItsColours();
    void metafilesAreDrawnAtTheirSize_data();
    void metafilesAreDrawnAtTheirSize();
    void damagedMetafilesNeverCrash();
    void bitmapHeaderReachingIntoTheNextRecord();
    void metafileThatHangsTheLibraryIsStopped();
    void damagedBitmapMetafilesNeverHang();
    void emfDescriptionOutsideItsHeader_data();
    void emfDescriptionOutsideItsHeader();
    void unreadableFilesLoadNothing_data();
    void unreadableFilesLoadNothing();
    void damagedCopiesNeverCrash();
    void saveWritesTheKindOfTheName_data();
    void saveWritesTheKindOfTheName();
    void jpegQualityIsHonoured();
    void failedSaveKeepsTheOldFile();
    void savedPhotosAreKeptFromOtherUsers();
    void turns();
    void turnOfAnEmptyBitmapChangesNothing();
    void layout_data();
    void layout();
    void fitOfAnEmptyPictureFails();
    void imageIsPlacedInItsBox();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void PicturesTest::init()
{
    // A new temporary folder for each test, so files named alike in different tests never meet.
    m_dir = std::make_unique<QTemporaryDir>();
}

void PicturesTest::extensionDecidesTheKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::newRow("FOTO.JPG") << "FOTO.JPG" << true;
    QTest::newRow("foto.Jpeg") << "foto.Jpeg" << true;
    // .jpe and .png are not loaded even with JPEG content; only jpg and jpeg, in any letter case,
    // load.
    QTest::newRow("foto.jpe") << "foto.jpe" << false;
    QTest::newRow("foto.png") << "foto.png" << false;
    QTest::newRow("no extension") << "foto" << false;
}

// The same JPEG bytes under each name: only the name decides.
void PicturesTest::extensionDecidesTheKind()
{
    QFETCH(QString, name);
    QFETCH(bool, loads);
    QVERIFY(PictureFiles::WriteJpeg(PictureFiles::Pattern(40, 30), path(name)));
    const QImage loaded = LoadPictureAsBitmap(path(name));
    QCOMPARE(!loaded.isNull(), loads);
    if (loads) {
        QCOMPARE(loaded.size(), QSize(40, 30));
        // Every loaded picture comes back as BGR888, whatever the file held.
        QCOMPARE(loaded.format(), QImage::Format_BGR888);
    }
}

void PicturesTest::bitmapsComeBackAt24Bits_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("8 bits") << 8;
    QTest::newRow("32 bits") << 32;
}

void PicturesTest::bitmapsComeBackAt24Bits()
{
    QFETCH(int, bits);
    const QImage picture = PictureFiles::Pattern(13, 7);
    QVERIFY(PictureFiles::WriteFile(path("a.BMP"), PictureFiles::BitmapFile(picture, bits)));
    const QImage loaded = LoadPictureAsBitmap(path("a.BMP"));
    QCOMPARE(loaded.format(), QImage::Format_BGR888);
    QCOMPARE(loaded.depth(), 24);
    QCOMPARE(loaded.size(), picture.size());
    const QRgb source = picture.pixel(5, 3);
    // For the 8-bit file the expected pixel is the source's grey level in all three channels; the
    // 32-bit file keeps its colours.
    const Bgr expected = bits == 8 ? Bgr{qGray(source), qGray(source), qGray(source)}
                                   : Bgr{qBlue(source), qGreen(source), qRed(source)};
    QCOMPARE(PixelAt(loaded, 5, 3), expected);
}

void PicturesTest::jpegKeepsItsColours()
{
    QVERIFY(PictureFiles::WriteJpeg(PictureFiles::Plain(64, 48, QColor(200, 40, 10)), path("p.jpg")));
    const QImage loaded = LoadPictureAsBitmap(path("p.jpg"));
    const Bgr pixel = PixelAt(loaded, 30, 20);
    // JPEG compression may shift a channel, so each may differ by up to 3 from 200, 40 and 10.
    QVERIFY2(qAbs(pixel.r - 200) <= 3 && qAbs(pixel.g - 40) <= 3 && qAbs(pixel.b - 10) <= 3,
        qPrintable(QString("%1 %2 %3").arg(pixel.b).arg(pixel.g).arg(pixel.r)));
}

void PicturesTest::metafilesAreDrawnAtTheirSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("enhanced metafile") << "drawing.EMF" << PictureFiles::EmfFile();
    QTest::newRow("Windows metafile") << "drawing.wmf" << PictureFiles::WmfFile();
}

void PicturesTest::metafilesAreDrawnAtTheirSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QVERIFY(PictureFiles::WriteFile(path(name), content));
    const QImage loaded = LoadPictureAsBitmap(path(name));
    QVERIFY(!loaded.isNull());
    QCOMPARE(loaded.format(), QImage::Format_BGR888);
    // Both test metafiles draw at 100 × 50 pixels, with one pixel either way allowed.
    QVERIFY2(qAbs(loaded.width() - 100) <= 1 && qAbs(loaded.height() - 50) <= 1,
        qPrintable(QString("%1 x %2").arg(loaded.width()).arg(loaded.height())));
    // Inside the drawn shape is red, and the points near the corners outside it stay white.
    const Bgr inside = PixelAt(loaded, 35, 25);
    QVERIFY2(inside.r > 200 && inside.g < 60 && inside.b < 60,
        qPrintable(QString("%1 %2 %3").arg(inside.b).arg(inside.g).arg(inside.r)));
    QCOMPARE(PixelAt(loaded, 90, 45), (Bgr{255, 255, 255}));
    QCOMPARE(PixelAt(loaded, 4, 4), (Bgr{255, 255, 255}));
}

void PicturesTest::damagedMetafilesNeverCrash()
{
    for (const auto& [extension, good] :
        {std::pair{QString("emf"), PictureFiles::EmfFile()}, std::pair{QString("wmf"), PictureFiles::WmfFile()}}) {
        // 150 damaged copies of each kind: those with even i must load as no picture, and the odd
        // ones may load or not but must not crash.
        for (int i = 0; i < 150; ++i) {
            const QString name = path(QString("damaged%1.%2").arg(i).arg(extension));
            QVERIFY(PictureFiles::WriteFile(name, PictureFiles::Damaged(good, i)));
            const QImage loaded = LoadPictureAsBitmap(name);
            if (i % 2 == 0)
                QVERIFY2(loaded.isNull(), qPrintable(name));
        }
    }
}

void PicturesTest::bitmapHeaderReachingIntoTheNextRecord()
{
    const QByteArray hanging = PictureFiles::WmfBitmapHeaderIntoNextRecord();
    // The 214-byte file's bitmap header claims bytes that lie in the record after it.
    QCOMPARE(hanging.size(), 214);
    QVERIFY(PictureFiles::WriteFile(path("hangs.wmf"), hanging));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(LoadPictureAsBitmap(path("hangs.wmf")).isNull());
    // The file must be refused within two seconds.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // The same picture with its whole bitmap in the record is drawn.
    QVERIFY(PictureFiles::WriteFile(path("bitmap.wmf"), PictureFiles::WmfWithBitmap()));
    const QImage drawn = LoadPictureAsBitmap(path("bitmap.wmf"));
    QVERIFY(!drawn.isNull());
    QVERIFY(qAbs(drawn.width() - 100) <= 1 && qAbs(drawn.height() - 50) <= 1);
}

// Should a file that makes the library loop pass every check, the reader
// is stopped at its time limit and the program goes on.
void PicturesTest::metafileThatHangsTheLibraryIsStopped()
{
    QElapsedTimer clock;
    clock.start();
    // With a one-second limit Run returns false, taking at least the limit and under four seconds,
    // so the reader was stopped and did not finish.
    QVERIFY(!OutsideReader::Run({"wmf"}, PictureFiles::WmfBitmapHeaderIntoNextRecord(), 1000));
    QVERIFY2(clock.elapsed() >= 1000 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    // The reader itself is sound: a good metafile right after is drawn.
    QVERIFY(OutsideReader::Run({"wmf"}, PictureFiles::WmfFile(), 10000));
}

// Copies of a metafile with a bitmap, cut short or with bytes overwritten:
// each loads as some picture or as none, in a moment.
void PicturesTest::damagedBitmapMetafilesNeverHang()
{
    const QByteArray good = PictureFiles::WmfWithBitmap();
    QElapsedTimer clock;
    clock.start();
    // Any picture that does load from these 200 copies must still be BGR888, and the whole loop
    // must take under a minute.
    for (int i = 0; i < 200; ++i) {
        const QString name = path(QString("bitmap%1.wmf").arg(i));
        QVERIFY(PictureFiles::WriteFile(name, PictureFiles::Damaged(good, i)));
        const QImage loaded = LoadPictureAsBitmap(name);
        if (!loaded.isNull())
            QCOMPARE(loaded.format(), QImage::Format_BGR888);
    }
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
}

void PicturesTest::emfDescriptionOutsideItsHeader_data()
{
    QTest::addColumn<quint32>("characters");
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<bool>("loads");
    // A description of 14 characters (its zero included) makes the header
    // 136 bytes.
    QTest::newRow("as written") << 14u << 108u << true;
    // A zero count with a non-zero offset is refused.
    QTest::newRow("no characters, an offset") << 0u << 108u << false;
    // Offset 120 puts the end of the 28 bytes at 148, past the 136-byte header.
    QTest::newRow("past the header") << 14u << 120u << false;
    // Offset 40 lies inside the header's fixed fields, before 108.
    QTest::newRow("inside the fixed fields") << 14u << 40u << false;
    // A count of 0x40000000 characters reaches far past the 216-byte file.
    QTest::newRow("past the file") << 0x40000000u << 108u << false;
}

void PicturesTest::emfDescriptionOutsideItsHeader()
{
    QFETCH(quint32, characters);
    QFETCH(quint32, offset);
    QFETCH(bool, loads);
    // The 13-letter description plus its zero make 14 characters; at two bytes each, 108 + 28 =
    // 136 ends exactly at the header's end, and 80 bytes of records follow.
    QByteArray emf = PictureFiles::EmfFile("Ordivale Foto");
    QCOMPARE(emf.size(), 136 + 80);
    // Writes a 32-bit value little-endian at a byte offset: the character count at 60, the
    // description's offset at 64.
    const auto put = [&emf](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            emf[at + i] = char((value >> (8 * i)) & 0xff);
    };
    put(60, characters);
    put(64, offset);
    QVERIFY(PictureFiles::WriteFile(path("description.emf"), emf));
    QCOMPARE(!LoadPictureAsBitmap(path("description.emf")).isNull(), loads);
}

void PicturesTest::unreadableFilesLoadNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("zero-byte jpeg") << "a.jpg" << QByteArray();
    QTest::newRow("zero-byte bitmap") << "a.bmp" << QByteArray();
    QTest::newRow("text as jpeg") << "a.jpg" << QByteArray("not a picture at all\n");
    QTest::newRow("text as bitmap") << "a.bmp" << QByteArray("BM this is text");
    // The content "-" marks the row whose file is never written.
    QTest::newRow("missing") << "missing.jpg" << QByteArray("-");
    QTest::newRow("text as metafile") << "a.wmf" << QByteArray("not a metafile at all\n");
    QTest::newRow("zero-byte metafile") << "a.emf" << QByteArray();
}

void PicturesTest::unreadableFilesLoadNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    if (content != "-")
        QVERIFY(PictureFiles::WriteFile(path(name), content));
    QVERIFY(LoadPictureAsBitmap(path(name)).isNull());
}

// Copies of a good photo and a good bitmap, cut short or with bytes
// overwritten: each loads as some picture or as none, never crashes, and
// a truncated JPEG counts as damaged.
void PicturesTest::damagedCopiesNeverCrash()
{
    const QImage picture = PictureFiles::Pattern(120, 90);
    QVERIFY(PictureFiles::WriteJpeg(picture, path("good.jpg")));
    QFile good(path("good.jpg"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray jpeg = good.readAll();
    const QByteArray bitmap = PictureFiles::BitmapFile(picture, 32);
    int unreadable = 0;
    for (int i = 0; i < 300; ++i) {
        // Two of every three copies are JPEG and the third is a 32-bit bitmap.
        const bool asJpeg = i % 3 != 2;
        const QByteArray data = PictureFiles::Damaged(asJpeg ? jpeg : bitmap, i);
        const QString name = path(QString("damaged%1.%2").arg(i).arg(asJpeg ? "jpg" : "bmp"));
        QVERIFY(PictureFiles::WriteFile(name, data));
        const QImage loaded = LoadPictureAsBitmap(name);
        if (loaded.isNull())
            ++unreadable;
        else
            QCOMPARE(loaded.format(), QImage::Format_BGR888);
        // Even-numbered JPEG copies must load as nothing.
        if (asJpeg && i % 2 == 0)
            QVERIFY2(loaded.isNull(), qPrintable(name));
    }
    // At least one of the 300 copies must be refused, so the damage really reaches the decoders.
    QVERIFY(unreadable > 0);
}

void PicturesTest::saveWritesTheKindOfTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow(".JPEG") << "out.JPEG" << QByteArray("\xff\xd8\xff");
    QTest::newRow(".jpg") << "out.jpg" << QByteArray("\xff\xd8\xff");
    // Any name other than .jpg or .jpeg, .emf and .png included, is written as a bitmap starting
    // with BM.
    QTest::newRow(".emf") << "out.emf" << QByteArray("BM");
    QTest::newRow(".png") << "out.png" << QByteArray("BM");
}

void PicturesTest::saveWritesTheKindOfTheName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QVERIFY(SavePictureFile(PictureFiles::Pattern(21, 11), path(name), 70));
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first bytes show the format: FF D8 FF for JPEG, BM for a bitmap.
    QCOMPARE(file.read(magic.size()), magic);
    // What was written reads back, by its content, at the picture's size.
    QCOMPARE(QImage(path(name), magic == "BM" ? "bmp" : "jpeg").size(), QSize(21, 11));
}

void PicturesTest::jpegQualityIsHonoured()
{
    const QImage picture = PictureFiles::Pattern(200, 150);
    QVERIFY(SavePictureFile(picture, path("low.jpg"), 10));
    QVERIFY(SavePictureFile(picture, path("high.jpg"), 95));
    // Quality 10 must give a file less than half the size of quality 95.
    QVERIFY(QFileInfo(path("low.jpg")).size() * 2 < QFileInfo(path("high.jpg")).size());
}

void PicturesTest::failedSaveKeepsTheOldFile()
{
    QVERIFY(PictureFiles::WriteFile(path("keep.jpg"), "old"));
    QString why;
    // A null image cannot be saved; why gets a reason, and keep.jpg still holds 'old' afterwards.
    QVERIFY(!SavePictureFile(QImage(), path("keep.jpg"), 70, &why));
    QVERIFY(!why.isEmpty());
    // A folder that does not exist fails the same way.
    QVERIFY(!SavePictureFile(PictureFiles::Pattern(4, 4), path("no/such/folder/x.jpg"), 70, &why));
    QVERIFY(!why.isEmpty());
    QFile file(path("keep.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
}

// Under the common umask 022, and over a file that others could read.
void PicturesTest::savedPhotosAreKeptFromOtherUsers()
{
    // Umask 022 would normally leave new files readable by others.
    TestSupport::ScopedUmask usual(022);
    const QImage picture = PictureFiles::Pattern(40, 30);
    QVERIFY(SavePictureFile(picture, path("new.jpg"), 80));
    QVERIFY(PictureFiles::WriteFile(path("old.bmp"), "BM"));
    // The old file is first made readable by others, so saving over it must take that permission
    // away as well.
    QVERIFY(QFile::setPermissions(path("old.bmp"), QFile::permissions(path("old.bmp")) | QFileDevice::ReadOther));
    QVERIFY(SavePictureFile(picture, path("old.bmp"), 80));
    QVERIFY(TestSupport::OwnerAndGroupOnly(path("new.jpg")));
    QVERIFY(TestSupport::OwnerAndGroupOnly(path("old.bmp")));
}

void PicturesTest::turns()
{
    const QImage start = PictureFiles::Pattern(5, 3);
    QImage image = start;
    // Four right turns bring the picture back to its start.
    for (int i = 0; i < 4; ++i)
        RotateBitmapRight(image);
    QCOMPARE(image, start);
    RotateBitmapRight(image);
    // One right turn of a 5 × 3 picture gives 3 × 5.
    QCOMPARE(image.size(), QSize(3, 5));
    // Clockwise: column x of row y goes to column (height - 1 - y) of row x.
    QCOMPARE(PixelAt(image, 3 - 1 - 1, 4), PixelAt(start, 4, 1));
    RotateBitmapLeft(image);
    QCOMPARE(image, start);

    QImage row(3, 1, QImage::Format_BGR888);
    for (int x = 0; x < 3; ++x)
        PictureFiles::SetPixel(row, x, 0, {x, x, x});
    // A 3 × 1 row turned right stands as a 1 × 3 column with its first pixel on top, since x goes
    // to row x and column 0.
    RotateBitmapRight(row);
    QCOMPARE(row.size(), QSize(1, 3));
    QCOMPARE(PixelAt(row, 0, 0), (Bgr{0, 0, 0}));
    QCOMPARE(PixelAt(row, 0, 2), (Bgr{2, 2, 2}));
    RotateBitmapLeft(row);
    // Two left turns after the right one leave the row turned left once from its start, so its
    // last pixel, 2, is now on top.
    RotateBitmapLeft(row);
    QCOMPARE(PixelAt(row, 0, 0), (Bgr{2, 2, 2}));
}

void PicturesTest::turnOfAnEmptyBitmapChangesNothing()
{
    QImage empty;
    RotateBitmapRight(empty);
    RotateBitmapLeft(empty);
    // A null image stays null through both turns.
    QVERIFY(empty.isNull());
}

void PicturesTest::layout_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<QRect>("image");
    QTest::addColumn<QSize>("ranges");
    // Fit without zoom shrinks 1600 × 1200 to lie inside the 400 × 300 box, with no scroll range.
    QTest::newRow("fit shrinks") << QSize(1600, 1200) << QSize(400, 300) << false << 0 << QRect(1, 1, 394, 294)
                                 << QSize(0, 0);
    // A picture smaller than the box is not enlarged; 98 × 78 is centred, (400 − 98) / 2 = 151 and
    // (300 − 78) / 2 = 111.
    QTest::newRow("fit never enlarges") << QSize(100, 80) << QSize(400, 300) << false << 0 << QRect(151, 111, 98, 78)
                                        << QSize(0, 0);
    // 50 % of 1600 × 1200 is 800 × 600, larger than the box, so it starts at the corner and
    // scrolls over its whole size.
    QTest::newRow("zoom 50 %") << QSize(1600, 1200) << QSize(400, 300) << true << 50 << QRect(0, 0, 800, 600)
                               << QSize(800, 600);
    // 70 % of 100 comes out as 69, and the expected corner fits (box − 4 − size) / 2 rounded down:
    // (400 − 4 − 69) / 2 = 163, (300 − 4 − 69) / 2 = 113.
    QTest::newRow("zoom 70 % of 100 is 69")
        << QSize(100, 100) << QSize(400, 300) << true << 70 << QRect(163, 113, 69, 69) << QSize(69, 69);
    // With zoom the scroll range is the zoomed size even when the picture is smaller than the box.
    QTest::newRow("zoom narrower than the box")
        << QSize(100, 80) << QSize(400, 300) << true << 100 << QRect(148, 108, 100, 80) << QSize(100, 80);
}

void PicturesTest::layout()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(bool, zoom);
    QFETCH(int, percentage);
    QFETCH(QRect, image);
    QFETCH(QSize, ranges);
    const auto layout = ComputePictureLayout(picture, box, zoom, percentage);
    // Every row here has a picture with area, so a layout must exist.
    QVERIFY(layout.has_value());
    QCOMPARE(layout->Image, image);
    QCOMPARE(layout->ScrollRange, ranges);
}

void PicturesTest::fitOfAnEmptyPictureFails()
{
    // A zero width or height gives no layout, and FitImageInBox returns false for an image with no
    // picture.
    QVERIFY(!ComputePictureLayout(QSize(0, 0), QSize(400, 300), false, 100).has_value());
    QVERIFY(!ComputePictureLayout(QSize(10, 0), QSize(400, 300), false, 100).has_value());
    TScrollBox box;
    TImage image(box.Canvas());
    QVERIFY(!FitImageInBox(&image, &box, false, 100));
}

// The box scrolls as far as a zoomed picture reaches and back to the start
// on every layout.
void PicturesTest::imageIsPlacedInItsBox()
{
    TScrollBox box;
    box.resize(400, 300);
    TImage image(box.Canvas());
    image.SetPicture(PictureFiles::Pattern(1600, 1200));
    box.show();
    // Zoom 50 % places the image at 800 × 600 from the box's corner.
    QVERIFY(FitImageInBox(&image, &box, true, 50));
    QCOMPARE(image.geometry(), QRect(0, 0, 800, 600));
    // Scrolled to 200, a later fit without zoom must bring the box back to 0 and clear its ranges.
    box.SetHorzPosition(200);
    QCOMPARE(box.HorzPosition(), 200);
    QVERIFY(FitImageInBox(&image, &box, false, 50));
    QCOMPARE(box.HorzPosition(), 0);
    QCOMPARE(image.geometry(), QRect(1, 1, 394, 294));
    QCOMPARE(box.ScrollRanges(), QSize(0, 0));
}

ORDIVALE_TEST(PicturesTest)
#include "tst_pictures.moc"

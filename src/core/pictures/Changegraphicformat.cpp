/*
 * Loads pictures into working bitmaps, saves them as JPEG or bitmap files, turns them by quarter
 * turns and computes where a picture sits in its scroll box. The extension alone picks the codec
 * on both load and save. JpegCodec and MetafileCodec decode, and bitmap files go through Qt's
 * reader and writer. Pictures are converted to Format_BGR888 before rotating and saving, so
 * three-byte pixels can be copied directly. ComputePictureLayout works out the layout without
 * widgets, and FitImageInBox applies it.
 */
#include "core/pictures/Changegraphicformat.h"

#include "core/pictures/JpegCodec.h"
#include "core/pictures/MetafileCodec.h"
#include "core/pictures/PictureBox.h"
#include "platform/io/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>

namespace {

QImage ToWorkingBitmap(const QImage& image)
{
    // An image already in the working format, or a null one, is returned as it is, with no
    // conversion copy.
    if (image.isNull() || image.format() == QImage::Format_BGR888)
        return image;
    return image.convertToFormat(QImage::Format_BGR888);
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage LoadBitmapFile(const QString& path)
{
    QImageReader reader(path, "bmp");
    // The bmp reader is forced and content is not examined, so a file named .bmp holding another
    // format fails instead of loading.
    reader.setDecideFormatFromContent(false);
    return ToWorkingBitmap(reader.read());
}

QByteArray BitmapFileData(const QImage& bitmap)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // A failed write gives empty data, which SavePictureFile reports as a failed conversion.
    if (!writer.write(bitmap))
        return {};
    return data;
}

bool IsJpegExtension(const QString& extension)
{
    return extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
}

// Copies one pixel of three bytes.
inline void CopyPixel(uchar* to, const uchar* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Turns a quarter turn; `right` clockwise. The source rows are walked from
// the top and the bottom towards the middle, two rows a step.
QImage Rotated(const QImage& source, bool right)
{
    const int w = source.width();
    const int h = source.height();
    // Width and height swap: a 3 by 2 picture becomes 2 by 3.
    QImage target(h, w, QImage::Format_BGR888);
    if (target.isNull())
        return {};
    uchar* const base = target.bits();
    const qsizetype stride = target.bytesPerLine();
    auto place = [&](int y) {
        const uchar* from = source.constScanLine(y);
        // Clockwise the row becomes column h - 1 - y, top to bottom;
        // counter-clockwise column y, bottom to top.
        uchar* to = right ? base + 3 * qsizetype(h - 1 - y) : base + qsizetype(w - 1) * stride + 3 * qsizetype(y);
        // Each next pixel of a source row goes one target row down (clockwise) or up
        // (counter-clockwise). For example, clockwise with h = 2, source row 0 fills column 1 from
        // row 0 downward.
        const qsizetype step = right ? stride : -stride;
        for (int x = 0; x < w; ++x, from += 3, to += step)
            CopyPixel(to, from);
    };
    // For h = 5 the rows go 0 and 4, then 1 and 3, then 2 alone, which the bottom != top test
    // places once.
    for (int top = 0, bottom = h - 1; top <= bottom; ++top, --bottom) {
        place(top);
        if (bottom != top)
            place(bottom);
    }
    return target;
}

void Rotate(QImage& bitmap, bool right)
{
    // An empty picture stays as it is.
    if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0)
        return;
    QImage turned = Rotated(ToWorkingBitmap(bitmap), right);
    // Only a successful turn replaces the bitmap, so a failed allocation leaves the old picture
    // unchanged.
    if (!turned.isNull())
        bitmap = std::move(turned);
}

} // namespace

QString PictureExtension(const QString& path)
{
    // The last backslash, slash or colon marks where the file name starts; this is -1 when none is
    // present.
    const qsizetype separator = std::max(
        {path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char(':'))});
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot only inside a folder name means no extension: in C:\a.b\c the dot at 4 comes before
    // the separator at 6. Likewise, Photo.JPG gives .jpg.
    if (dot <= separator)
        return {};
    return path.mid(dot).toLower();
}

QImage LoadPictureAsBitmap(const QString& path)
{
    const QString extension = PictureExtension(path);
    if (extension == QLatin1String(".bmp"))
        return LoadBitmapFile(path);
    if (IsJpegExtension(extension))
        return JpegCodec::Decode(ReadWholeFile(path));
    if (extension == QLatin1String(".emf"))
        return MetafileCodec::DecodeEmf(ReadWholeFile(path));
    if (extension == QLatin1String(".wmf"))
        return MetafileCodec::DecodeWmf(ReadWholeFile(path));
    return {};
}

bool SavePictureFile(const QImage& bitmap, const QString& path, int quality, QString* error)
{
    // Sets error when it is given and returns false, so each failure is a single return.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (bitmap.isNull())
        return fail(QStringLiteral("Nav attēla, ko saglabāt."));
    const QImage working = ToWorkingBitmap(bitmap);
    // Any name other than .jpg or .jpeg gets bitmap file data.
    const QByteArray data
        = IsJpegExtension(PictureExtension(path)) ? JpegCodec::Encode(working, quality) : BitmapFileData(working);
    if (data.isEmpty())
        return fail(QStringLiteral("Attēlu neizdevās pārveidot."));
    // A photo of a patient: the owner's and the group's only.
    return WriteWholeFile(path, data, error);
}

void RotateBitmapRight(QImage& bitmap)
{
    Rotate(bitmap, true);
}

void RotateBitmapLeft(QImage& bitmap)
{
    Rotate(bitmap, false);
}

std::optional<PictureLayout> ComputePictureLayout(QSize picture, QSize box, bool zoom, int percentage)
{
    const int W = picture.width();
    const int H = picture.height();
    const int BW = box.width();
    const int BH = box.height();
    PictureLayout layout;
    if (zoom) {
        // The factor is single precision and the product is taken wider and
        // truncated: 70 % of 100 pixels is 69.
        const float f = float(percentage) / 100.0f;
        const int height = int(double(H) * double(f));
        const int width = int(double(W) * double(f));
        // A 200 by 100 picture at 50 % in a 300 by 300 box becomes 100 by 50, at left
        // (300-100-4)/2 = 98 and top (300-50-4)/2 = 123. A side at least as large as the box
        // starts at 0 and is reached by scrolling.
        const int left = width < BW ? (BW - width - 4) / 2 : 0;
        const int top = height < BH ? (BH - height - 4) / 2 : 0;
        layout.Image = QRect(left, top, width, height);
        layout.ScrollRange = QSize(width, height);
        return layout;
    }
    if (W <= 0 || H <= 0)
        return std::nullopt;
    // c is the smaller of the two box-to-picture ratios. Above 1 the picture already fits, keeps
    // its size and gets no margin; otherwise it shrinks and keeps a 4-pixel margin.
    const float c = float(std::min(double(BW) / W, double(BH) / H));
    const float f = c > 1.0f ? 1.0f : c;
    const int margin = c > 1.0f ? 0 : 4;
    // An 800 by 600 picture in a 400 by 400 box gives c = 0.5. The height is 300-4-2 = 294 and the
    // width 400-4-2 = 394, placed at ((400-394-4)/2, (400-294-4)/2) = (1, 51).
    const int height = int(double(H) * double(f)) - margin - 2;
    const int width = int(double(W) * double(f)) - margin - 2;
    layout.Image = QRect((BW - width - margin) / 2, (BH - height - margin) / 2, width, height);
    // Fit mode never scrolls.
    layout.ScrollRange = QSize(0, 0);
    return layout;
}

bool FitImageInBox(TImage* image, TScrollBox* box, bool zoom, int percentage)
{
    if (!image || !box)
        return false;
    box->ResetScrollPositions();
    const auto layout = ComputePictureLayout(image->Picture().size(), box->size(), zoom, percentage);
    if (!layout)
        return false;
    // The ranges are set before the image moves, so the box scrolls over the new layout's size.
    box->SetScrollRanges(layout->ScrollRange);
    image->setGeometry(layout->Image);
    return true;
}

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QString>

// Picture files for the photo tests, written without the program's own
// picture code: bitmaps byte by byte, JPEGs by Qt's image writer.
namespace PictureFiles {

// A picture whose every pixel differs from its neighbours, so that a turn
// or a shift shows; in the working format (bytes blue, green, red).
QImage Pattern(int width, int height);

// A bitmap file of 8 (grey palette) or 32 bits per pixel, bottom-up rows.
QByteArray BitmapFile(const QImage& picture, int bitsPerPixel);
bool WriteFile(const QString& path, const QByteArray& data);
// A JPEG by Qt's writer at high quality.
bool WriteJpeg(const QImage& picture, const QString& path);
// A uniformly coloured picture, which JPEG keeps nearly exactly.
QImage Plain(int width, int height, QColor colour);

// A 100 x 50 metafile with a red rectangle from (10, 10) to (60, 40) on
// nothing: an enhanced metafile (with the description in its header when
// one is given) and a placeable Windows metafile.
QByteArray EmfFile(const QString& description = QString());
QByteArray WmfFile();
// A 100 x 50 placeable Windows metafile that stretches a 4 x 4 blue bitmap
// (STRETCHDIB) over the whole picture.
QByteArray WmfWithBitmap();
// 214 bytes that make libwmf loop for minutes: a placeable metafile whose
// STRETCHDIB record holds only the first 8 bytes of its bitmap header, so
// that the header reaches into the next record.
QByteArray WmfBitmapHeaderIntoNextRecord();

// A damaged copy of a good file: cut short (even variants) or with a few
// bytes overwritten (odd ones), reproducibly from the variant number.
QByteArray Damaged(const QByteArray& good, int variant);

// The blue, green and red bytes of one pixel of a working bitmap.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};
Bgr PixelAt(const QImage& bitmap, int x, int y);
void SetPixel(QImage& bitmap, int x, int y, Bgr value);

} // namespace PictureFiles

Q_DECLARE_METATYPE(PictureFiles::Bgr)

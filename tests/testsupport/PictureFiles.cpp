#include "testsupport/PictureFiles.h"

#include <QDataStream>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>

namespace PictureFiles {

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            SetPixel(image, x, y, {(x * 7 + y) % 256, (y * 13 + x * 3) % 256, (x + y * 29) % 256});
    }
    return image;
}

QImage Plain(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_BGR888);
    image.fill(colour);
    return image;
}

QByteArray BitmapFile(const QImage& picture, int bitsPerPixel)
{
    const int w = picture.width();
    const int h = picture.height();
    const int rowBytes = ((w * bitsPerPixel + 31) / 32) * 4;
    const int paletteBytes = bitsPerPixel == 8 ? 256 * 4 : 0;
    const int dataOffset = 14 + 40 + paletteBytes;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(dataOffset + rowBytes * h) << quint32(0) << quint32(dataOffset);
    out << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(bitsPerPixel) << quint32(0)
        << quint32(rowBytes * h) << qint32(2835) << qint32(2835) << quint32(bitsPerPixel == 8 ? 256 : 0) << quint32(0);
    for (int i = 0; i < paletteBytes / 4; ++i)
        out << quint8(i) << quint8(i) << quint8(i) << quint8(0);
    for (int y = h - 1; y >= 0; --y) {
        int written = 0;
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (bitsPerPixel == 8) {
                out << quint8(qGray(pixel));
                written += 1;
            } else {
                out << quint8(qBlue(pixel)) << quint8(qGreen(pixel)) << quint8(qRed(pixel)) << quint8(0);
                written += 4;
            }
        }
        for (; written < rowBytes; ++written)
            out << quint8(0);
    }
    return data;
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool WriteJpeg(const QImage& picture, const QString& path)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    return writer.write(picture);
}

namespace {

// Little-endian fields written one after another.
class LittleEndianBytes {
public:
    LittleEndianBytes& u16(int v) { return raw(quint64(quint16(v)), 2); }
    LittleEndianBytes& u32(qint64 v) { return raw(quint64(quint32(v)), 4); }
    QByteArray bytes;

private:
    LittleEndianBytes& raw(quint64 v, int n)
    {
        for (int i = 0; i < n; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
        return *this;
    }
};

} // namespace

QByteArray EmfFile(const QString& description)
{
    LittleEndianBytes records;
    records.u32(39).u32(24).u32(1).u32(0).u32(0x000000ff).u32(0); // solid red brush
    records.u32(37).u32(12).u32(1);                               // select it
    records.u32(43).u32(24).u32(10).u32(10).u32(60).u32(40);      // rectangle
    records.u32(14).u32(20).u32(0).u32(16).u32(20);               // end
    const int baseSize = 108;
    LittleEndianBytes text; // UTF-16, ended by a zero character, padded to whole words
    for (const QChar c : description)
        text.u16(c.unicode());
    if (!description.isEmpty())
        text.u16(0);
    while (text.bytes.size() % 4 != 0)
        text.bytes.append('\0');
    const int characters = description.isEmpty() ? 0 : int(description.size()) + 1;
    const int headerSize = baseSize + int(text.bytes.size());
    LittleEndianBytes header;
    header.u32(1).u32(headerSize);
    header.u32(0).u32(0).u32(99).u32(49);     // bounds in pixels
    header.u32(0).u32(0).u32(2645).u32(1322); // frame in 0.01 mm at 96 dpi
    header.u32(0x464D4520).u32(0x10000).u32(headerSize + records.bytes.size()).u32(5);
    header.u16(2).u16(0);                                         // handles, reserved
    header.u32(characters).u32(characters ? baseSize : 0).u32(0); // description, no palette
    header.u32(1024).u32(768).u32(271).u32(203);                  // reference device in pixels and millimetres
    header.u32(0).u32(0).u32(0);                                  // no pixel format, no OpenGL
    header.u32(271000).u32(203000);                               // reference device in micrometres
    return header.bytes + text.bytes + records.bytes;
}

namespace {

// A placeable 100 x 50 metafile at 96 dpi around the records, which end
// with the end record here.
QByteArray PlaceableWmf(const QByteArray& records, int largestRecordWords)
{
    LittleEndianBytes end;
    end.u32(3).u16(0);
    const qint64 words = (18 + records.size() + end.bytes.size()) / 2;
    LittleEndianBytes header;
    header.u16(1).u16(9).u16(0x0300).u32(words).u16(1).u32(largestRecordWords).u16(0);
    LittleEndianBytes placeable;
    placeable.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(100).u16(50).u16(96).u32(0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= quint16(quint8(placeable.bytes[i]) | (quint8(placeable.bytes[i + 1]) << 8));
    placeable.u16(checksum);
    return placeable.bytes + header.bytes + records + end.bytes;
}

// Window origin (0, 0) and extent 100 x 50, then a STRETCHDIB record over
// the whole window holding `dib`, all of it or only its first `kept` bytes.
LittleEndianBytes StretchDibRecords(const QByteArray& dib, qsizetype kept)
{
    LittleEndianBytes records;
    records.u32(5).u16(0x020B).u16(0).u16(0);
    records.u32(5).u16(0x020C).u16(50).u16(100);
    const QByteArray held = dib.left(kept);
    records.u32((28 + held.size()) / 2).u16(0x0F43).u32(0x00CC0020).u16(0); // source copy, RGB colours
    records.u16(50).u16(100).u16(0).u16(0).u16(50).u16(100).u16(0).u16(0);  // source and target boxes
    records.bytes += held;
    return records;
}

} // namespace

QByteArray WmfFile()
{
    LittleEndianBytes records;
    records.u32(5).u16(0x020B).u16(0).u16(0);                   // window origin
    records.u32(5).u16(0x020C).u16(50).u16(100);                // window extent
    records.u32(7).u16(0x02FC).u16(0).u32(0x000000ff).u16(0);   // solid red brush
    records.u32(4).u16(0x012D).u16(0);                          // select it
    records.u32(7).u16(0x041B).u16(40).u16(60).u16(10).u16(10); // rectangle
    return PlaceableWmf(records.bytes, 7);
}

QByteArray WmfWithBitmap()
{
    LittleEndianBytes dib;
    dib.u32(40).u32(4).u32(4).u16(1).u16(24).u32(0).u32(48).u32(2835).u32(2835).u32(0).u32(0);
    for (int pixel = 0; pixel < 16; ++pixel)
        dib.bytes += QByteArray("\xff\x00\x00", 3); // blue, green, red: blue
    const LittleEndianBytes records = StretchDibRecords(dib.bytes, dib.bytes.size());
    return PlaceableWmf(records.bytes, int(records.bytes.size() / 2));
}

QByteArray WmfBitmapHeaderIntoNextRecord()
{
    LittleEndianBytes dib;
    dib.u32(40).u32(100); // header size and width; the rest is the next record's
    LittleEndianBytes records = StretchDibRecords(dib.bytes, dib.bytes.size());
    // The next record (a DIBSTRETCHBLT of 56 words) as the library reads it
    // for the rest of the bitmap header.
    records.u32(56).u16(0x0B41);
    records.bytes += QByteArray::fromHex("619b91ffc911f57cced458bbbf2ce03753c9bdfa");
    records.bytes += QByteArray(112 - 6 - 20, '\0');
    return PlaceableWmf(records.bytes, 100);
}

QByteArray Damaged(const QByteArray& good, int variant)
{
    QRandomGenerator random(quint32(20091 + variant));
    QByteArray data = good;
    if (variant % 2 == 0) {
        data.truncate(random.bounded(qsizetype(1), data.size() - 1));
        return data;
    }
    const int hits = 1 + random.bounded(12);
    for (int h = 0; h < hits; ++h)
        data[random.bounded(data.size())] = char(random.bounded(256));
    return data;
}

Bgr PixelAt(const QImage& bitmap, int x, int y)
{
    const uchar* p = bitmap.constScanLine(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

void SetPixel(QImage& bitmap, int x, int y, Bgr value)
{
    uchar* p = bitmap.scanLine(y) + 3 * x;
    p[0] = uchar(value.b);
    p[1] = uchar(value.g);
    p[2] = uchar(value.r);
}

} // namespace PictureFiles

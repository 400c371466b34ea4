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
        << quint32(rowBytes * h) << qint32(2835) << qint32(2835) << quint32(bitsPerPixel == 8 ? 256 : 0)
        << quint32(0);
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

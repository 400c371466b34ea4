#pragma once

#include <QByteArray>
#include <QImage>

// JPEG through libjpeg, straight into and out of the program's working
// bitmaps (24 bits, bytes blue, green, red), so that a camera photo is
// decoded without a conversion pass.
namespace JpegCodec {

// The decoded picture; a null image when the data is no JPEG, is damaged,
// ends early or describes a picture too large to hold.
QImage Decode(const QByteArray& data);

// The picture as a JPEG file's bytes at quality 1 to 100; empty on failure.
QByteArray Encode(const QImage& bitmap, int quality);

// Pictures above this many pixels are refused rather than allocated: a
// damaged header must not make the program reserve gigabytes.
constexpr qint64 MaxPixels = 120'000'000;

} // namespace JpegCodec

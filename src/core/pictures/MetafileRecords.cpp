#include "core/pictures/MetafileRecords.h"

#include "core/pictures/JpegCodec.h"

#include <QtEndian>

namespace MetafileRecords {

namespace {

constexpr quint32 EmfHeaderRecord = 1;
constexpr quint32 EmfEndRecord = 14;
constexpr quint32 EmfSignature = 0x464D4520; // " EMF"
constexpr qsizetype EmfSignatureOffset = 40;
// The header's fields up to the reference device's millimetres; a
// description lies after them.
constexpr qsizetype EmfBaseHeaderSize = 88;
constexpr qsizetype EmfDescriptionLength = 60;
constexpr qsizetype EmfDescriptionOffset = 64;
constexpr quint32 WmfPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype WmfPlaceableSize = 22;
constexpr qsizetype WmfHeaderSize = 18;
constexpr qsizetype WmfRecordHead = 6; // size in words, function
constexpr qsizetype BitmapCoreHeaderSize = 12;
constexpr qsizetype BitmapInfoHeaderSize = 40;
constexpr quint16 DibPaletteIndices = 1; // colour use: 16-bit indices, else RGB quads

quint32 U32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 U16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// A header record's description: nDescription UTF-16 characters at
// offDescription, both zero when there is none.
bool EmfDescriptionInside(const QByteArray& data, qsizetype headerSize)
{
    if (headerSize < EmfBaseHeaderSize)
        return true; // a header too short to hold one names none
    const quint64 length = U32(data, EmfDescriptionLength);
    const quint64 offset = U32(data, EmfDescriptionOffset);
    if (length == 0 && offset == 0)
        return true;
    return length > 0 && offset >= quint64(EmfBaseHeaderSize) && offset + 2 * length <= quint64(headerSize);
}

// The bytes of the pixels of a device-independent bitmap of `rows` rows.
quint64 DibPixelBytes(quint64 width, quint64 rows, quint16 bits, quint32 compression, quint32 imageSize)
{
    if (compression == 1 || compression == 2) // run-length encoded: as the header says
        return imageSize > 0 ? imageSize : ~quint64(0);
    return ((width * bits + 31) / 32) * 4 * rows;
}

// A device-independent bitmap at `at` within a record ending at `end`: its
// header, colour table and pixels all inside. `scanRows` limits the rows
// that follow (SETDIBTODEV sends only some); 0 means all of them.
bool DibInside(const QByteArray& data, qsizetype at, qsizetype end, quint16 colourUse, quint32 scanRows = 0)
{
    if (end - at < BitmapCoreHeaderSize)
        return false;
    const quint32 headerSize = U32(data, at);
    qint64 width = 0;
    qint64 height = 0;
    quint16 planes = 0;
    quint16 bits = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    quint32 coloursUsed = 0;
    if (headerSize == BitmapCoreHeaderSize) {
        width = U16(data, at + 4);
        height = U16(data, at + 6);
        planes = U16(data, at + 8);
        bits = U16(data, at + 10);
    } else {
        if (headerSize < BitmapInfoHeaderSize || quint64(end - at) < headerSize)
            return false;
        width = qint32(U32(data, at + 4));
        height = qint32(U32(data, at + 8));
        planes = U16(data, at + 12);
        bits = U16(data, at + 14);
        compression = U32(data, at + 16);
        imageSize = U32(data, at + 20);
        coloursUsed = U32(data, at + 32);
    }
    height = qAbs(height);
    if (width <= 0 || height == 0 || planes != 1 || width * height > JpegCodec::MaxPixels)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (compression > 3 || ((compression == 1 || compression == 2) && bits > 8))
        return false; // JPEG or PNG inside a bitmap record is not drawn
    const quint64 colours = coloursUsed != 0 ? coloursUsed : (bits <= 8 ? quint64(1) << bits : 0);
    const quint64 entry = colourUse == DibPaletteIndices ? 2 : (headerSize == BitmapCoreHeaderSize ? 3 : 4);
    const quint64 masks = compression == 3 && headerSize == BitmapInfoHeaderSize ? 12 : 0;
    const quint64 rows = scanRows != 0 ? qMin<quint64>(scanRows, quint64(height)) : quint64(height);
    const quint64 pixels = DibPixelBytes(quint64(width), rows, bits, compression, imageSize);
    const quint64 needed = headerSize + masks + colours * entry;
    return needed <= quint64(end - at) && pixels <= quint64(end - at) - needed;
}

// An old device-dependent bitmap (Bitmap16): type, width, height, bytes
// per row, planes and bits per pixel, then `gap` bytes before its rows.
bool Bitmap16Inside(const QByteArray& data, qsizetype at, qsizetype end, qsizetype gap)
{
    if (end - at < 10 + gap)
        return false;
    const qint64 height = qint16(U16(data, at + 4));
    const qint64 rowBytes = qint16(U16(data, at + 6));
    if (height < 0 || rowBytes < 0)
        return false;
    return quint64(height * rowBytes) <= quint64(end - at - 10 - gap);
}

// The bitmap a record carries lies inside the record; records without a
// bitmap pass. `at` is where the record starts, `end` where it ends.
bool WmfBitmapInside(const QByteArray& data, qsizetype at, qsizetype end, quint16 function)
{
    const qsizetype words = (end - at) / 2;
    // The blit records come without a bitmap when they hold only their
    // parameters: as many words as the high byte of the function says.
    const bool withoutBitmap = words == qsizetype(function >> 8) + 3;
    const auto need = [&](qsizetype bytes) { return end - at >= bytes; };
    switch (function) {
    case 0x0940: // DIBBITBLT: raster operation, six coordinates, the bitmap
        return withoutBitmap || (need(22) && DibInside(data, at + 22, end, 0));
    case 0x0B41: // DIBSTRETCHBLT: raster operation, eight coordinates, the bitmap
        return withoutBitmap || (need(26) && DibInside(data, at + 26, end, 0));
    case 0x0F43: // STRETCHDIB: raster operation, colour use, eight coordinates, the bitmap
        return need(28) && DibInside(data, at + 28, end, U16(data, at + 10));
    case 0x0D33: // SETDIBTODEV: colour use, scan lines, seven more, the bitmap
        return need(24) && DibInside(data, at + 24, end, U16(data, at + 6), U16(data, at + 8));
    case 0x0142: // DIBCREATEPATTERNBRUSH: style, colour use, the bitmap
        return need(10) && DibInside(data, at + 10, end, U16(data, at + 8));
    case 0x0922: // BITBLT with an old bitmap
        return withoutBitmap || (need(22) && Bitmap16Inside(data, at + 22, end, 0));
    case 0x0B23: // STRETCHBLT with an old bitmap
        return withoutBitmap || (need(26) && Bitmap16Inside(data, at + 26, end, 0));
    case 0x01F9: // CREATEPATTERNBRUSH: an old bitmap, a pointer and 18 reserved bytes before the rows
        return need(WmfRecordHead) && Bitmap16Inside(data, at + WmfRecordHead, end, 4 + 18);
    default:
        return true;
    }
}

} // namespace

bool EmfSound(const QByteArray& data)
{
    if (data.size() < EmfSignatureOffset + 4 || U32(data, 0) != EmfHeaderRecord
        || U32(data, EmfSignatureOffset) != EmfSignature)
        return false;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = U32(data, at);
        const quint32 size = U32(data, at + 4);
        if (size < 8 || size % 4 != 0 || size > quint32(data.size() - at))
            return false;
        if (at == 0 && !EmfDescriptionInside(data, qsizetype(size)))
            return false;
        if (type == EmfEndRecord)
            return true;
        at += qsizetype(size);
    }
    return false;
}

bool WmfSound(const QByteArray& data)
{
    qsizetype at = 0;
    if (data.size() >= 4 && U32(data, 0) == WmfPlaceableKey)
        at = WmfPlaceableSize;
    if (data.size() < at + WmfHeaderSize)
        return false;
    const quint16 kind = U16(data, at);
    const quint16 headerWords = U16(data, at + 2);
    if ((kind != 1 && kind != 2) || headerWords != WmfHeaderSize / 2)
        return false;
    at += WmfHeaderSize;
    while (at + WmfRecordHead <= data.size()) {
        const quint64 bytes = quint64(U32(data, at)) * 2;
        const quint16 function = U16(data, at + 4);
        if (bytes < quint64(WmfRecordHead) || bytes > quint64(data.size() - at))
            return false;
        if (function == 0)
            return true;
        if (!WmfBitmapInside(data, at, at + qsizetype(bytes), function))
            return false;
        at += qsizetype(bytes);
    }
    return false;
}

} // namespace MetafileRecords

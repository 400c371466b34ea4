#include "core/pictures/MetafileCodec.h"

#include "core/pictures/JpegCodec.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdlib>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace MetafileCodec {

namespace {

constexpr quint32 EmfHeaderRecord = 1;
constexpr quint32 EmfEndRecord = 14;
constexpr quint32 EmfSignature = 0x464D4520; // " EMF"
constexpr qsizetype EmfSignatureOffset = 40;
constexpr quint32 WmfPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype WmfPlaceableSize = 22;
constexpr qsizetype WmfHeaderSize = 18;
constexpr double MetafileScreenDpi = 96.0;

quint32 MetafileU32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 MetafileU16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// The SVG drawing on white, at its own size; none when it has no size or
// one too large to hold.
QImage RenderMetafileSvg(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    if (size.width() <= 0 || size.height() <= 0 || qint64(size.width()) * size.height() > JpegCodec::MaxPixels)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_BGR888);
}

// The frame a placeable metafile declares, in the points its player draws
// in; without one, what the records draw.
wmfD_Rect WmfFrame(const QByteArray& data, const wmfD_Rect& drawn)
{
    if (data.size() < WmfPlaceableSize || MetafileU32(data, 0) != WmfPlaceableKey)
        return drawn;
    const auto coordinate = [&data](qsizetype at) { return double(qint16(MetafileU16(data, at))); };
    const double inch = MetafileU16(data, 14);
    const double width = coordinate(10) - coordinate(6);
    const double height = coordinate(12) - coordinate(8);
    if (inch <= 0 || width <= 0 || height <= 0)
        return drawn;
    wmfD_Rect frame {};
    frame.BR.x = float(width * 72.0 / inch);
    frame.BR.y = float(height * 72.0 / inch);
    return frame;
}

QByteArray WmfToSvg(QByteArray data)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options {};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray svg;
    wmfD_Rect box {};
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) == wmf_E_None
        && wmf_scan(api, 0, &box) == wmf_E_None
        && wmf_display_size(api, &width, &height, MetafileScreenDpi, MetafileScreenDpi) == wmf_E_None) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        box = WmfFrame(data, box);
        device->bbox = box;
        device->width = width;
        device->height = height;
        const bool played = wmf_play(api, 0, &box) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        if (played && text)
            svg = QByteArray(text, qsizetype(length));
        if (text)
            wmf_free(api, text);
    }
    wmf_api_destroy(api);
    return svg;
}

QByteArray EmfToSvg(QByteArray data)
{
    char noNameSpace[] = "";
    generatorOptions options {};
    options.nameSpace = noNameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(data.data(), size_t(data.size()), &text, &length, &options);
    QByteArray svg;
    if (converted && text)
        svg = QByteArray(text, qsizetype(length));
    std::free(text);
    return svg;
}

} // namespace

bool EmfRecordsSound(const QByteArray& data)
{
    if (data.size() < EmfSignatureOffset + 4 || MetafileU32(data, 0) != EmfHeaderRecord
        || MetafileU32(data, EmfSignatureOffset) != EmfSignature)
        return false;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = MetafileU32(data, at);
        const quint32 size = MetafileU32(data, at + 4);
        if (size < 8 || size % 4 != 0 || size > quint32(data.size() - at))
            return false;
        if (type == EmfEndRecord)
            return true;
        at += qsizetype(size);
    }
    return false;
}

bool WmfRecordsSound(const QByteArray& data)
{
    qsizetype at = 0;
    if (data.size() >= 4 && MetafileU32(data, 0) == WmfPlaceableKey)
        at = WmfPlaceableSize;
    if (data.size() < at + WmfHeaderSize)
        return false;
    const quint16 kind = MetafileU16(data, at);
    const quint16 headerWords = MetafileU16(data, at + 2);
    if ((kind != 1 && kind != 2) || headerWords != WmfHeaderSize / 2)
        return false;
    at += WmfHeaderSize;
    while (at + 6 <= data.size()) {
        const quint64 bytes = quint64(MetafileU32(data, at)) * 2;
        const quint16 function = MetafileU16(data, at + 4);
        if (bytes < 6 || bytes > quint64(data.size() - at))
            return false;
        if (function == 0)
            return true;
        at += qsizetype(bytes);
    }
    return false;
}

QImage DecodeEmf(const QByteArray& data)
{
    return EmfRecordsSound(data) ? RenderMetafileSvg(EmfToSvg(data)) : QImage();
}

QImage DecodeWmf(const QByteArray& data)
{
    return WmfRecordsSound(data) ? RenderMetafileSvg(WmfToSvg(data)) : QImage();
}

} // namespace MetafileCodec

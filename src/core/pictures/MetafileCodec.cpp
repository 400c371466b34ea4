#include "core/pictures/MetafileCodec.h"

#include "core/pictures/JpegCodec.h"
#include "core/pictures/MetafileRecords.h"
#include "platform/io/OutsideReader.h"

#include <QPainter>
#include <QSvgRenderer>

namespace MetafileCodec {

namespace {

// A metafile of a photo slot draws in a moment; one that takes longer
// makes the library loop and counts as unreadable.
constexpr int MetafileTimeLimitMs = 3000;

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

QImage DrawnOutside(const char* kind, const QByteArray& data)
{
    const std::optional<QByteArray> svg = OutsideReader::Run({QLatin1String(kind)}, data, MetafileTimeLimitMs);
    return svg ? RenderMetafileSvg(*svg) : QImage();
}

} // namespace

QImage DecodeEmf(const QByteArray& data)
{
    return MetafileRecords::EmfSound(data) ? DrawnOutside("emf", data) : QImage();
}

QImage DecodeWmf(const QByteArray& data)
{
    return MetafileRecords::WmfSound(data) ? DrawnOutside("wmf", data) : QImage();
}

} // namespace MetafileCodec

#pragma once

#include <QByteArray>
#include <QImage>

// Windows metafiles (".wmf") and enhanced metafiles (".emf") drawn onto a
// white working bitmap of the metafile's own size in pixels. Their records
// are checked first (MetafileRecords.h); the metafile library then draws
// them as SVG in the outside reader, with a time limit. A damaged file, or
// one the library cannot draw in time, gives a null image.
namespace MetafileCodec {

QImage DecodeEmf(const QByteArray& data);
QImage DecodeWmf(const QByteArray& data);

} // namespace MetafileCodec

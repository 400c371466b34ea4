#pragma once

#include <QByteArray>
#include <QImage>

// Windows metafiles (".wmf") and enhanced metafiles (".emf") drawn onto a
// white working bitmap of the metafile's own size in pixels. Their records
// are checked to lie within the file before any library reads them; a
// damaged file gives a null image.
namespace MetafileCodec {

QImage DecodeEmf(const QByteArray& data);
QImage DecodeWmf(const QByteArray& data);

// Whether the records run, each within the file, up to the end record.
bool EmfRecordsSound(const QByteArray& data);
bool WmfRecordsSound(const QByteArray& data);

} // namespace MetafileCodec

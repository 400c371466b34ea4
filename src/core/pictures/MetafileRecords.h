#pragma once

#include <QByteArray>

// Whether a metafile's records can be handed to a library: each record
// lies within the file up to the end record, and whatever a record says
// about the bytes inside it (a bitmap's header, colours and pixels, the
// description of an enhanced metafile) lies within that record. The
// libraries trust these sizes and read past them, or loop for minutes, when
// they lie.
namespace MetafileRecords {

bool EmfSound(const QByteArray& data);
bool WmfSound(const QByteArray& data);

} // namespace MetafileRecords

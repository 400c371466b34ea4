#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// A compound document: the structured storage in which Office 97 files keep
// their streams (an Excel workbook keeps its records in the stream
// "Workbook"). Built in memory, so a caller writes the file in one go.
namespace CompoundFile {

using Stream = std::pair<QString, QByteArray>;

// The container's bytes with the streams at its root, in order; empty, with
// `error` set, when the container cannot be made.
QByteArray Build(const QList<Stream>& streams, QString* error = nullptr);

} // namespace CompoundFile

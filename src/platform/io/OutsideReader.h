#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Workbooks and metafiles from outside are read by libraries that can crash
// or hang on a damaged file. They run in the reader program installed beside
// the executable ("ordivale-reader"), one process per file and with a time
// limit, so that a crash or a hang there costs the program nothing: the file
// simply cannot be read.
namespace OutsideReader {

// What the reader wrote when it ended with status 0 within the time limit;
// none when it could not be started, failed, crashed or ran out of time
// (it is then stopped).
std::optional<QByteArray> Run(const QStringList& arguments, const QByteArray& input, int timeLimitMs);

// The reader program: the one named by SetProgram, else "ordivale-reader"
// beside the running executable.
QString Program();
void SetProgram(const QString& path);

} // namespace OutsideReader

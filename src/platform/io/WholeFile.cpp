#include "platform/io/WholeFile.h"

#include "platform/io/PatientFileMode.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

// Why the file was not written. Where a file stands that may not be
// written, the save file only says so; the system then tells why (a
// read-only disk, no right to the file).
QString failureText(const QSaveFile& file, const QString& path)
{
    if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return qt_error_string(errno);
    return file.errorString();
}

// The bytes on the disk: a write that a full disk refuses may surface only
// when the last of them leave the buffer, or when the system stores them,
// and the save file's commit does not look at either.
bool storedWhole(QSaveFile& file, QString* error)
{
    if (!file.flush())
        return false;
    if (::fsync(file.handle()) == 0)
        return true;
    if (error)
        *error = qt_error_string(errno);
    return false;
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // Without a temporary file beside it the file would be written in
    // place, and a failure would leave part of it.
    file.setDirectWriteFallback(false);
    QString syncError;
    const bool ok = file.open(QIODevice::WriteOnly) && LimitToGroup(file.handle())
        && file.write(content) == content.size() && storedWhole(file, &syncError) && file.commit();
    if (!ok && error)
        *error = syncError.isEmpty() ? failureText(file, path) : syncError;
    return ok;
}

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

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // Without a temporary file beside it the file would be written in
    // place, and a failure would leave part of it.
    file.setDirectWriteFallback(false);
    // A small write waits in the file's buffer, and the commit does not
    // look at how writing that out went: flushed first, a full disk is
    // found and the old file stays.
    const bool ok = file.open(QIODevice::WriteOnly) && LimitToGroup(file.handle())
        && file.write(content) == content.size() && file.flush() && file.commit();
    if (!ok && error)
        *error = failureText(file, path);
    return ok;
}

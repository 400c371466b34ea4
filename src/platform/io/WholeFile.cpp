#include "platform/io/WholeFile.h"

#include "platform/io/PatientFileMode.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // Without a temporary file beside it the file would be written in
    // place, and a failure would leave part of it.
    file.setDirectWriteFallback(false);
    const bool ok = file.open(QIODevice::WriteOnly) && LimitToGroup(file.handle())
        && file.write(content) == content.size() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

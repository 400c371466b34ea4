#pragma once

#include <QByteArray>
#include <QString>

// Writes a file's whole content at once: the bytes go to a temporary file
// beside it that takes the file's name only when all of them were written.
// On failure (with `error` set to the reason) nothing is left at the path
// and a file that stood there stays as it was. The file is the owner's and
// the group's only (PatientFileMode.h).
bool WriteWholeFile(const QString& path, const QByteArray& content, QString* error = nullptr);

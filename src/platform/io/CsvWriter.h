#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text, one line per row ended by CR LF. A field that is
// empty is written as two double quotes; one holding a comma, a double
// quote or a line break is enclosed in double quotes with its inner quotes
// doubled, so that any reader gets the same columns back.
namespace CsvWriter {

QString Field(const QString& value);
QString Line(const QStringList& fields);
// The rows as text in the code page (Qt's name of it, "windows-1257");
// characters the code page lacks become "?".
QByteArray Encode(const QList<QStringList>& rows, const char* codePage);
// Writes the file in one go: on failure (with `error` set) no file, nor a
// part of one, is left at the path.
bool Write(const QString& path, const QList<QStringList>& rows, const char* codePage, QString* error = nullptr);

} // namespace CsvWriter

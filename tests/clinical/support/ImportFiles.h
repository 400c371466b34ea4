#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// Files for the patient import, made the way users have them: workbooks
// written by Python's xlwt (as Excel 97-2003 saves them) and text files in
// a chosen encoding.
namespace ImportFiles {

// Each sheet a list of rows; a cell is text, a number or empty (invalid).
// False, with a warning, when Python could not write the file.
bool WriteXls(const QString& path, const QList<QList<QVariantList>>& sheets);
bool WriteBytes(const QString& path, const QByteArray& bytes);
// "utf-8", "utf-8-bom", "windows-1257" or "utf-16le-bom".
bool WriteText(const QString& path, const QString& text, const QString& encoding);

} // namespace ImportFiles

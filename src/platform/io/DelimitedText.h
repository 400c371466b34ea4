#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Delimited text files (".csv", ".txt"): fields separated by one character,
// a field in double quotes may hold the delimiter, line breaks and doubled
// quotes. Lines may end in CR LF, LF or CR.
namespace DelimitedText {

// The delimiters that automatic detection chooses from, in the order that
// settles a tie.
inline constexpr QChar AutoCandidates[] = {u'\t', u';', u','};

// The file's text: UTF-8 (with or without its mark) or UTF-16 with its
// mark, else Windows-1257, the practice's own code page. Throws
// ESheetFormat for bytes that are no text.
QString DecodeText(const QByteArray& bytes);

// The candidate that splits the first lines most evenly (the same number of
// fields on most of them); a null QChar when none splits any line.
QChar DetectDelimiter(const QString& text);

// The rows of the text; a null delimiter is detected. At most maxColumns
// fields are kept of each row.
QList<QStringList> Parse(const QString& text, QChar delimiter, int maxColumns = 256);

// DecodeText and Parse of a file; throws ESheetFormat when it cannot be
// read as text.
QList<QStringList> Read(const QString& path, QChar delimiter, int maxColumns = 256);

} // namespace DelimitedText

#pragma once

#include <QDate>
#include <QString>

// Latvian words for writing dates on documents. Index 0 of each table is
// unused, so a day or month number indexes it directly.
extern const QString DayOrdinalStems[32];
extern const QString MonthNamesGenitive[13];
extern const QString MonthNamesDative[13];
// The long month names ("mmmm" in date patterns), Latvian whatever the
// machine's locale.
extern const QString MonthNamesLong[13];

// Formats a date (and time) with the program's date patterns: "yyyy", "yy",
// "mmmm" (four or more m: long month name), "mmm" (short name), "mm", "m",
// "dd", "d", "hh", "h", "nn", "n", "ss", "s"; text in apostrophes or double
// quotes is printed literally, every other character as it stands. An
// invalid or empty date gives empty text.
QString FormatDateTimeLv(const QDateTime& moment, const QString& pattern);
QString FormatDateLv(const QDate& date, const QString& pattern);

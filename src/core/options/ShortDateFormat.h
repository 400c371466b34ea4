#pragma once

#include <QChar>
#include <QString>

// The program's short date format in Qt's notation ("dd.MM.yyyy"), set from
// the chosen date format when the user's settings are applied, and its
// separator.
QString ShortDateFormat();
QChar DateSeparator();
// Makes the date format as the list shows it ("gggg-mm-dd") the program's
// short date format; grids and date pickers follow at once.
void SetShortDateFormatFromListText(const QString& listText);

// The date format as the list shows it ("gggg-mm-dd") turned into Qt's
// notation ("yyyy-MM-dd"), and its separator (the 3rd character, or the 5th
// when the 3rd is a year letter).
QString QtDateFormatFromListText(const QString& listText);
QChar DateSeparatorFromListText(const QString& listText);

/*
 * Keeps the program's date separator and hands the Qt date format to the display date format, both
 * derived from the list text of the chosen format.
 */
#include "core/options/ShortDateFormat.h"

#include "platform/widgets/DisplayDateFormat.h"

namespace {

QChar& dateSeparator()
{
    static QChar separator = QLatin1Char('.');
    return separator;
}

} // namespace

QString ShortDateFormat()
{
    return DisplayDateFormat();
}

QChar DateSeparator()
{
    return dateSeparator();
}

void SetShortDateFormatFromListText(const QString& listText)
{
    // An empty list text, meaning no format is chosen, leaves both the separator and the format as
    // they were.
    if (listText.isEmpty())
        return;
    dateSeparator() = DateSeparatorFromListText(listText);
    SetDisplayDateFormat(QtDateFormatFromListText(listText));
}

QString QtDateFormatFromListText(const QString& listText)
{
    // "gggg" is the year, "mm" the month: Qt spells them "yyyy" and "MM".
    QString format = listText;
    format.replace(QLatin1Char('g'), QLatin1Char('y'));
    format.replace(QLatin1Char('m'), QLatin1Char('M'));
    return format;
}

QChar DateSeparatorFromListText(const QString& listText)
{
    const QString format = QString(listText).replace(QLatin1Char('g'), QLatin1Char('y'));
    if (format.size() < 5)
        return QLatin1Char('.');
    // For example, "dd.mm.gggg" gives '.' at index 2. "gggg-mm-dd" becomes "yyyy-mm-dd", where
    // index 2 is 'y', so index 4 gives '-'.
    return format.at(2) == QLatin1Char('y') ? format.at(4) : format.at(2);
}

#pragma once

#include <QLocale>

// The program speaks Latvian whatever the machine is set to: day and month
// names on screen and the order of names in lists come from this locale.
// Numbers on screen follow the desktop's own settings, as they always did.
inline const QLocale& LatvianLocale()
{
    static const QLocale latvian(QLocale::Latvian, QLocale::Latvia);
    return latvian;
}

#pragma once

#include <QLocale>

// The program speaks Latvian whatever the machine is set to: day and month
// names on screen, the order of names in lists and the number format come
// from this locale. The program's application makes it the default locale,
// so QLocale() gives it too.
inline const QLocale& LatvianLocale()
{
    static const QLocale latvian(QLocale::Latvian, QLocale::Latvia);
    return latvian;
}

#pragma once

#include <QString>

// Text written in the source as a string literal (UTF-8, Latvian letters
// included), for the places that take a QString.
inline QString lv(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

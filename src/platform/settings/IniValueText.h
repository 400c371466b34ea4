#pragma once

#include <QString>
#include <QStringView>

// How one value stands after "key=" in an INI file. A value that would not
// read back as itself (line breaks, blanks at either end, a leading double
// quote, other control characters) is written in double quotes with
// backslash escapes (\\ \" \n \r \t, \xHH for the rest); every other value
// stands as it is, so the files stay as the program always wrote them.
QString IniValueToText(const QString& value);

// The value back from the text after "=": a text in double quotes loses them
// and its escapes; any other text is the value itself.
QString IniValueFromText(QStringView text);

#include "platform/report/PrintJobName.h"

namespace {

// What the dialog adds (".pdf") and a file system's longest name (255
// bytes) leave for the name, with room to spare.
constexpr int LongestNameBytes = 200;

bool refused(QChar c)
{
    static const QString folderAndWindowsCharacters = QStringLiteral("/\\:*?\"<>|");
    return folderAndWindowsCharacters.contains(c);
}

QString trimmedOfBlanksAndDots(QString name)
{
    auto atEdge = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (!name.isEmpty() && atEdge(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && atEdge(name.back()))
        name.chop(1);
    return name;
}

// Cut at a whole character, never inside a pair of surrogates.
QString cutToBytes(const QString& name, int bytes)
{
    int used = 0;
    int i = 0;
    while (i < name.size()) {
        const int length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        used += int(name.mid(i, length).toUtf8().size());
        if (used > bytes)
            break;
        i += length;
    }
    return name.left(i);
}

} // namespace

QString PrintJobName(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (refused(c))
            name += QLatin1Char('_');
        else if (c.category() == QChar::Other_Control || c.isSpace())
            name += QLatin1Char(' ');
        else
            name += c;
    }
    return trimmedOfBlanksAndDots(cutToBytes(trimmedOfBlanksAndDots(name.simplified()), LongestNameBytes));
}

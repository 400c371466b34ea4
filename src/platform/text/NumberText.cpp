/*
 * Reads a typed number the same way whatever the locale. Blanks are dropped first. Then pointed
 * works out which of "," and "." marks the decimals and which one groups, and checks the groups.
 * What is left is C-locale text, which QLocale::c() converts.
 */
#include "platform/text/NumberText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

// Groups after the first hold three digits each ("1.234.567", not "12.5.3").
bool isGrouped(const QString& whole, QChar separator)
{
    const QStringList groups = whole.split(separator);
    const QString first
        = groups.first().startsWith(u'-') || groups.first().startsWith(u'+') ? groups.first().mid(1) : groups.first();
    // A sign is not part of the first group, and that group holds one to three characters;
    // "12.5.3" fails at "5".
    if (first.isEmpty() || first.size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3)
            return false;
    }
    return true;
}

// The text with "." as its only decimal mark and no group separators; empty
// when the separators make no number.
QString pointed(QString text)
{
    const qsizetype comma = text.lastIndexOf(u',');
    const qsizetype point = text.lastIndexOf(u'.');
    QChar decimal;
    QChar group;
    // When both marks appear, the one that appears last is the decimal mark. For example,
    // "1.234,5" takes "," as the decimal mark and "." as the group mark, and becomes "1234.5".
    if (comma >= 0 && point >= 0) {
        decimal = comma > point ? QChar(u',') : QChar(u'.');
        group = comma > point ? QChar(u'.') : QChar(u',');
    } else if (comma >= 0 || point >= 0) {
        const QChar mark = comma >= 0 ? QChar(u',') : QChar(u'.');
        // One mark is the decimals'; several group the thousands.
        if (text.count(mark) == 1)
            decimal = mark;
        else
            group = mark;
    }
    // More than one decimal mark, as in "1,2.3,4", makes no number.
    if (!decimal.isNull() && text.count(decimal) != 1)
        return QString();
    if (!group.isNull()) {
        const qsizetype end = decimal.isNull() ? text.size() : text.indexOf(decimal);
        if (text.indexOf(group, end) >= 0 || !isGrouped(text.left(end), group))
            return QString();
        text.remove(group);
    }
    if (!decimal.isNull())
        text.replace(decimal, u'.');
    return text;
}

} // namespace

std::optional<double> ReadNumberText(const QString& text)
{
    QString compact = text.trimmed();
    // Blanks, no-break spaces and narrow no-break spaces are dropped wherever they stand, so "1
    // 234,5" reads as "1234,5". Empty or all-blank text ends with pointed returning empty, which
    // gives nothing.
    compact.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    const QString number = pointed(compact);
    if (number.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

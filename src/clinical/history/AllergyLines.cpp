/*
 * Splits allergy text into lines, joins lines back with a break after each, and merges check box
 * states into them.
 */
#include "clinical/history/AllergyLines.h"

#include <QRegularExpression>

QStringList AllergyLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // "a\nb\n" splits into a, b and an empty string. Dropping that string lets JoinAllergyLines
    // give back the same text.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString JoinAllergyLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

QStringList MergeAllergyLines(QStringList lines, const QList<std::pair<QString, bool>>& allergies)
{
    for (const auto& [caption, ticked] : allergies) {
        // indexOf finds only the first equal line, so an unticked caption that appears twice loses
        // one copy per merge.
        const qsizetype at = lines.indexOf(caption);
        if (ticked && at < 0)
            lines.append(caption);
        else if (!ticked && at >= 0)
            lines.removeAt(at);
    }
    return lines;
}

/*
 * Turns a page model back into plain text: either grouped into reading lines by shared baseline,
 * or every text as placed.
 */
#include "platform/report/PageModel.h"

#include <algorithm>

QStringList Page::lineTexts() const
{
    QList<const PageText*> sorted;
    for (const PageText& t : texts)
        if (!t.text.trimmed().isEmpty())
            sorted.append(&t);
    // Bottoms within 0.5 mm count as one line and are ordered by left edge. The sort is stable, so
    // texts with equal position keep their placing order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageText* a, const PageText* b) {
        if (qAbs(a->rect.bottom() - b->rect.bottom()) > 0.5)
            return a->rect.bottom() < b->rect.bottom();
        return a->rect.left() < b->rect.left();
    });
    QStringList result;
    double lastBottom = -1e9;
    for (const PageText* t : sorted) {
        const QString text = t->text.trimmed();
        // The line is matched against the bottom of its first text only. Example: bottoms 10.0,
        // 10.4 and 10.8 give one line of the first two, and 10.8 starts a new line because it is
        // 0.8 from 10.0.
        if (!result.isEmpty() && qAbs(t->rect.bottom() - lastBottom) <= 0.5)
            result.last() += QLatin1Char(' ') + text;
        else {
            result.append(text);
            lastBottom = t->rect.bottom();
        }
    }
    return result;
}

QStringList PageModel::lineTexts() const
{
    QStringList result;
    for (const Page& page : pages)
        result += page.lineTexts();
    return result;
}

QStringList PageModel::texts() const
{
    QStringList result;
    for (const Page& page : pages)
        for (const PageText& t : page.texts)
            result.append(t.text);
    return result;
}

/*
 * Checks a laid-out page model and reports each fault as one line of text. outsideFaults compares
 * each text's measured letters with its own box, and each text, line and box with the page's
 * printable area. overlapFaults compares the letter bands of every pair of non-blank texts on a
 * page. cutTexts lists the texts that layout marked as cut. allFaults joins the three lists. All
 * sizes are millimetres, and small tolerances absorb rounding.
 */
#include "platform/report/LayoutCheck.h"

#include "platform/report/TextMeasure.h"

namespace LayoutCheck {

namespace {

// Rounding of the page model's millimetres.
constexpr double CheckToleranceMm = 0.05;
// Letters of two texts closer than this still read apart (the ascent and
// descent of a line leave room above and below the letters).
constexpr double OverlapToleranceMm = 0.3;

QString describe(int page, const QString& text)
{
    // Pages are counted from 0 in the model but shown from 1, so page index 0 prints as 1.
    return QStringLiteral("lpp. %1: \"%2\"").arg(page + 1).arg(text);
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    // Each edge may overshoot by up to 0.05 mm, so letters 40.04 mm wide in a 40 mm box still
    // pass.
    return inner.left() >= outer.left() - CheckToleranceMm && inner.right() <= outer.right() + CheckToleranceMm
        && inner.top() >= outer.top() - CheckToleranceMm && inner.bottom() <= outer.bottom() + CheckToleranceMm;
}

QRectF lineRect(const PageLine& line)
{
    // Normalising gives a positive size to a line drawn right to left or bottom to top; a
    // horizontal line has zero height and is still checked by its edges.
    return QRectF(line.from, line.to).normalized();
}

} // namespace

QRectF inkRect(const PageText& text)
{
    // Only the horizontal place depends on the text; the vertical extent is the whole box.
    const double width = TextMeasure::textWidthMm(text.text, text.font);
    double left = text.rect.left();
    // Example: box from 10 to 50, text 30 wide: Right puts it at 20, Center at 30 - 15 = 15, and
    // Left at 10.
    if (text.align == TextAlign::Right)
        left = text.rect.right() - width;
    else if (text.align == TextAlign::Center)
        left = text.rect.center().x() - width / 2;
    return QRectF(left, text.rect.top(), width, text.rect.height());
}

QStringList outsideFaults(const PageModel& model)
{
    QStringList faults;
    for (int p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        for (const PageText& text : page.texts) {
            // The letters copy the box's height, so only their width can break this check.
            if (!inside(inkRect(text), text.rect))
                faults.append(describe(p, text.text) + QStringLiteral(" is wider than its label"));
            if (!inside(text.rect, page.printableMm))
                faults.append(describe(p, text.text)
                    + QStringLiteral(" lies outside the printable area (%1, %2, %3 x %4 mm)")
                          .arg(text.rect.left())
                          .arg(text.rect.top())
                          .arg(text.rect.width())
                          .arg(text.rect.height()));
        }
        for (const PageLine& line : page.lines)
            if (!inside(lineRect(line), page.printableMm))
                faults.append(describe(p, QStringLiteral("line")) + QStringLiteral(" lies outside the printable area"));
        for (const PageBox& box : page.boxes)
            if (!inside(box.rect, page.printableMm))
                faults.append(describe(p, QStringLiteral("box")) + QStringLiteral(" lies outside the printable area"));
    }
    return faults;
}

QStringList overlapFaults(const PageModel& model)
{
    QStringList faults;
    for (int p = 0; p < model.pages.size(); ++p) {
        const QList<PageText>& texts = model.pages[p].texts;
        QList<QRectF> ink;
        for (const PageText& text : texts) {
            // Only the letters' own height counts, not the room of the line.
            const QRectF r = inkRect(text);
            const double ascent = TextMeasure::ascentMm(text.font);
            // The band starts 0.15 ascent below the box top and is 0.95 ascent tall; with an
            // ascent of 4 mm it starts 0.6 mm down and is 3.8 mm tall, so lines stacked one line
            // height apart do not count as overlapping.
            ink.append(QRectF(r.left(), r.top() + 0.15 * ascent, r.width(), ascent * 0.95));
        }
        for (int i = 0; i < texts.size(); ++i) {
            // Blank texts draw nothing and are skipped. Each pair is compared once (j > i), so a
            // fault names the earlier placed text first.
            if (texts[i].text.trimmed().isEmpty())
                continue;
            for (int j = i + 1; j < texts.size(); ++j) {
                if (texts[j].text.trimmed().isEmpty())
                    continue;
                const QRectF common = ink[i].intersected(ink[j]);
                // Both the width and the height of the common part must pass 0.3 mm, so texts that
                // only touch along an edge are not reported.
                if (common.width() > OverlapToleranceMm && common.height() > OverlapToleranceMm)
                    faults.append(describe(p, texts[i].text) + QStringLiteral(" overlaps \"%1\"").arg(texts[j].text));
            }
        }
    }
    return faults;
}

QStringList cutTexts(const PageModel& model)
{
    QStringList cut;
    for (int p = 0; p < model.pages.size(); ++p)
        for (const PageText& text : model.pages[p].texts)
            if (text.cut)
                cut.append(describe(p, text.text) + QStringLiteral(" is cut at its label's edge"));
    return cut;
}

QStringList allFaults(const PageModel& model)
{
    // Faults come in this order: outside, then overlap, then cut.
    return outsideFaults(model) + overlapFaults(model) + cutTexts(model);
}

} // namespace LayoutCheck

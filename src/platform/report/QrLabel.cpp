/*
 * Lays a text label out into the band output. The text comes from textProvider, or else the
 * caption. It is split into paragraphs or wrapped to the width, cut to the box's line count or
 * stretched to fit, and set on the row's shared baseline. Changing the caption, wrap, auto size or
 * font resizes an auto-sized unwrapped label at once. fits tells beforehand whether a text would
 * print whole. The font follows the report's until setFont is called.
 */
#include "platform/report/QrLabel.h"

#include "platform/report/QrReport.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>
#include <cmath>

QrLabel::QrLabel(QrBand* band)
    : QrPrintable(band)
{
}

void QrLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    resizeToCaption();
}

void QrLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    resizeToCaption();
}

void QrLabel::setWordWrap(bool on)
{
    m_wordWrap = on;
    resizeToCaption();
}

void QrLabel::setFont(const ReportFont& font)
{
    m_font = font;
    m_parentFont = false;
    resizeToCaption();
}

ReportFont QrLabel::font() const
{
    // Without a report, the label's own font is used even while it follows the parent.
    if (m_parentFont && report())
        return report()->font;
    return m_font;
}

namespace {
// Widths within this of each other are equal.
constexpr double LabelFitEpsilonMm = 1e-6;
// The paragraphs of an unwrapped text, each measured whole.
QList<TextMeasure::MeasuredLine> measuredParagraphs(const QString& text, const ReportFont& font)
{
    QList<TextMeasure::MeasuredLine> lines;
    for (const QString& paragraph : TextMeasure::paragraphs(text))
        lines.append(TextMeasure::MeasuredLine{paragraph, TextMeasure::textWidthMm(paragraph, font)});
    return lines;
}

} // namespace

double QrLabel::effectiveHeight() const
{
    // A height of zero or less means one line.
    return m_height > 0 ? m_height : TextMeasure::lineHeightMm(font());
}

int QrLabel::lineCapacity() const
{
    // The 0.01 absorbs rounding: a height of 9.99 at line height 5 gives floor(1.998 + 0.01) = 2.
    // The result is never below 1.
    return std::max(1, int(std::floor(effectiveHeight() / TextMeasure::lineHeightMm(font()) + 0.01)));
}

bool QrLabel::fits(const QString& text) const
{
    // A label without width grows with its text, so any text fits.
    if (m_width <= 0)
        return true;
    const ReportFont f = font();
    if (!m_wordWrap) {
        // Unwrapped, each paragraph must fit on its own; the line count is not checked.
        for (const QString& paragraph : TextMeasure::paragraphs(text))
            if (TextMeasure::textWidthMm(paragraph, f) >= m_width)
                return false;
        return true;
    }
    const QList<TextMeasure::MeasuredLine> lines = TextMeasure::wrapLines(text, f, m_width);
    // With autoStretch any number of lines fits; otherwise they must not pass the capacity.
    if (!autoStretch && lines.size() > lineCapacity())
        return false;
    // A wrapped line can still be wider than the label, and then the text does not fit.
    for (const TextMeasure::MeasuredLine& line : lines)
        if (line.widthMm > m_width + LabelFitEpsilonMm)
            return false;
    return true;
}

double QrLabel::firstLineAscent() const
{
    // An empty text adds no row ascent in QrBand::print.
    return printedText().isEmpty() ? 0 : TextMeasure::ascentMm(font());
}

QString QrLabel::printedText() const
{
    return textProvider ? textProvider() : m_caption;
}

void QrLabel::resizeToCaption()
{
    // Only auto-sized, unwrapped labels resize; wrapped ones keep their width.
    if (!m_autoSize || m_wordWrap)
        return;
    double widest = 0;
    const ReportFont f = font();
    for (const QString& paragraph : TextMeasure::paragraphs(m_caption))
        widest = std::max(widest, TextMeasure::textWidthMm(paragraph, f));
    const double oldWidth = m_width;
    // Example: right aligned, width 30, widest paragraph 20: the left edge moves 10 right so the
    // right edge stays. Centered, it moves 5.
    m_width = widest;
    if (alignment == TextAlign::Right)
        m_left += oldWidth - widest;
    else if (alignment == TextAlign::Center)
        m_left += (oldWidth - widest) / 2;
}

void QrLabel::layout(BandOutput& out) const
{
    if (!enabled)
        return;
    const ReportFont f = font();
    const QString text = printedText();
    const double lineHeight = TextMeasure::lineHeightMm(f);
    QList<TextMeasure::MeasuredLine> lines
        = m_wordWrap ? TextMeasure::wrapLines(text, f, m_width) : measuredParagraphs(text, f);
    double height = effectiveHeight();
    // Example: with capacity 2 and 4 lines, autoStretch makes the box 4 lines tall; without it
    // only the first 2 lines print.
    if (autoStretch)
        height = std::max(height, double(lines.size()) * lineHeight);
    else if (lines.size() > lineCapacity())
        lines = lines.mid(0, lineCapacity());
    double shift = out.baselineShift(m_top, TextMeasure::ascentMm(f));
    if (centredVertically && !autoStretch)
        shift += std::max(0.0, (height - double(lines.size()) * lineHeight) / 2);
    for (int i = 0; i < lines.size(); ++i) {
        const auto& [lineText, textWidth] = lines[i];
        // An empty line draws nothing but keeps its place, so the next line still sits one line
        // lower.
        if (lineText.isEmpty())
            continue;
        PageText placed{QRectF(m_left, m_top + shift + i * lineHeight, m_width, lineHeight), lineText, f, alignment,
            false, textWidth};
        if (m_width <= 0) {
            // As wide as its text, the text standing where its alignment puts it.
            const double left = alignment == TextAlign::Right ? m_left - textWidth
                : alignment == TextAlign::Center              ? m_left - textWidth / 2
                                                              : m_left;
            placed.rect = QRectF(left, placed.rect.top(), textWidth, lineHeight);
        } else if (textWidth > m_width + LabelFitEpsilonMm) {
            // Cut at the right edge, so the beginning of the text shows.
            placed.text = TextMeasure::fittingPrefix(lineText, f, m_width);
            placed.align = TextAlign::Left;
            placed.cut = true;
            placed.widthMm = -1;
            // When not even the first character fits, the line is dropped.
            if (placed.text.isEmpty())
                continue;
        }
        out.texts.append(placed);
    }
    // The frame surrounds the box at its possibly stretched height; the baseline shift is not
    // added.
    const QRectF box(m_left, m_top, m_width, height);
    if (frame.top)
        out.lines.append(PageLine{box.topLeft(), box.topRight(), frame.widthMm});
    if (frame.bottom)
        out.lines.append(PageLine{box.bottomLeft(), box.bottomRight(), frame.widthMm});
    if (frame.left)
        out.lines.append(PageLine{box.topLeft(), box.bottomLeft(), frame.widthMm});
    if (frame.right)
        out.lines.append(PageLine{box.topRight(), box.bottomRight(), frame.widthMm});
    // The output reaches at least the box's bottom.
    out.height = std::max(out.height, box.bottom());
}

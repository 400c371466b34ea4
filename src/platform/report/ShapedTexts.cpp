#include "platform/report/ShapedTexts.h"

#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Texts kept per font before the store starts afresh.
constexpr qsizetype KeptTexts = 50000;

// The painter places glyphs in 1/64 of a device pixel, cutting a text's
// origin down to that grid. The run's offsets are whole steps of it, so a
// run drawn from the same grid point lands each glyph where drawing the
// text would, with no rounding of the sum in between.
double onGlyphGrid(double pixels)
{
    return std::trunc(pixels * 64) / 64;
}

} // namespace

ShapedTexts::ShapedTexts(QPainter& painter)
    : m_painter(painter)
    , m_onPdf(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
{
}

bool ShapedTexts::drawsAsRuns(const ReportFont& font) const
{
    return m_onPdf && !font.underline;
}

double ShapedTexts::ascent(const ReportFont& font)
{
    return textsIn(font).ascent;
}

void ShapedTexts::draw(const QPointF& baselineLeft, const QString& text, const ReportFont& font)
{
    FontTexts& texts = textsIn(font);
    auto it = texts.runs.constFind(text);
    if (it == texts.runs.constEnd()) {
        if (texts.runs.size() >= KeptTexts)
            texts.runs.clear();
        it = texts.runs.insert(text, shape(text, texts.deviceFont));
    }
    const QPointF origin(onGlyphGrid(baselineLeft.x()), onGlyphGrid(baselineLeft.y()));
    for (const QGlyphRun& run : *it)
        m_painter.drawGlyphRun(origin, run);
}

ShapedTexts::FontTexts& ShapedTexts::textsIn(const ReportFont& font)
{
    // A page asks for a handful of fonts in turn (a bold caption, then its
    // value): a short list searched from the last one found.
    if (m_last && m_last->font == font)
        return *m_last;
    const auto known
        = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& texts) { return texts->font == font; });
    m_last = known != m_fonts.end() ? known->get() : added(font);
    return *m_last;
}

ShapedTexts::FontTexts* ShapedTexts::added(const ReportFont& font)
{
    // The font as the painter resolves it for its device, the painter's own
    // font left as it was.
    const QFont before = m_painter.font();
    m_painter.setFont(TextMeasure::qtFont(font));
    const QFont deviceFont = m_painter.font();
    m_painter.setFont(before);
    const double ascent = QFontMetricsF(deviceFont, m_painter.device()).ascent();
    m_fonts.push_back(std::make_unique<FontTexts>(FontTexts{font, deviceFont, ascent, {}}));
    return m_fonts.back().get();
}

ShapedTexts::Runs ShapedTexts::shape(const QString& text, const QFont& font) const
{
    QTextLayout layout(text, font, m_painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return {};
    }
    line.setLineWidth(0);
    layout.endLayout();
    // The line's glyphs hang from its top; moved up by its ascent they stand
    // on the origin.
    const QPointF up(0, -line.ascent());
    Runs runs = line.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p += up;
        run.setPositions(positions);
    }
    return runs;
}

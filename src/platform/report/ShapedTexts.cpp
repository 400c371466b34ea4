#include "platform/report/ShapedTexts.h"

#include "platform/report/TextMeasure.h"

#include <QPainter>
#include <QPointF>
#include <QTextLayout>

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

ShapedTexts::ShapedTexts(QPaintDevice* device)
    : m_device(device)
{
}

bool ShapedTexts::drawsAsRuns(const ReportFont& font)
{
    return !font.underline;
}

void ShapedTexts::draw(QPainter& painter, const QPointF& baselineLeft, const QString& text, const ReportFont& font)
{
    FontTexts& texts = textsIn(font);
    auto it = texts.runs.constFind(text);
    if (it == texts.runs.constEnd()) {
        if (texts.runs.size() >= KeptTexts)
            texts.runs.clear();
        it = texts.runs.insert(text, shape(text, texts.qtFont, painter.layoutDirection()));
    }
    const QPointF origin(onGlyphGrid(baselineLeft.x()), onGlyphGrid(baselineLeft.y()));
    for (const QGlyphRun& run : *it)
        painter.drawGlyphRun(origin, run);
}

ShapedTexts::FontTexts& ShapedTexts::textsIn(const ReportFont& font)
{
    // A page asks for a handful of fonts in turn (a bold caption, then its
    // value): a short list searched from the last one found.
    if (m_last && m_last->font == font)
        return *m_last;
    for (const auto& texts : m_fonts) {
        if (texts->font == font) {
            m_last = texts.get();
            return *m_last;
        }
    }
    m_fonts.push_back(std::make_unique<FontTexts>(FontTexts{font, TextMeasure::qtFont(font), {}}));
    m_last = m_fonts.back().get();
    return *m_last;
}

ShapedTexts::Runs ShapedTexts::shape(const QString& text, const QFont& font, Qt::LayoutDirection direction) const
{
    QTextLayout layout(text, font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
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

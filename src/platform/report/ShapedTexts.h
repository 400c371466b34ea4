#pragma once

#include "platform/report/ReportTypes.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPointF;

// The texts of one painter's rendering, shaped once for its device and
// drawn as glyph runs wherever they recur: a record repeats its captions,
// diagnoses and wrapped paragraphs many times over, and shaping a line
// costs more than drawing its glyphs. The glyphs and their positions are
// those the painter would draw for the text itself in the font.
class ShapedTexts {
public:
    // The painter outlives the store and stays on one device.
    explicit ShapedTexts(QPainter& painter);

    // Whether a text in the font is drawn as the painter would draw it: on
    // PDF (printers print through it too), in a font without lines of its
    // own (underline and the like), which glyph runs would draw differently.
    // Other devices (the preview's pages) record glyph runs as outlines.
    bool drawsAsRuns(const ReportFont& font) const;

    // The font's ascent on the device (pixels).
    double ascent(const ReportFont& font);

    // Draws a one-line text in the font with the left end of its baseline at
    // the point (device pixels).
    void draw(const QPointF& baselineLeft, const QString& text, const ReportFont& font);

private:
    // The glyph runs of a text with its baseline's left end at the origin.
    using Runs = QList<QGlyphRun>;
    struct FontTexts {
        ReportFont font;
        QFont deviceFont; // as the painter draws it
        double ascent;
        QHash<QString, Runs> runs;
    };

    FontTexts& textsIn(const ReportFont& font);
    FontTexts* added(const ReportFont& font);
    Runs shape(const QString& text, const QFont& font) const;

    QPainter& m_painter;
    bool m_onPdf;
    std::vector<std::unique_ptr<FontTexts>> m_fonts;
    FontTexts* m_last = nullptr;
};

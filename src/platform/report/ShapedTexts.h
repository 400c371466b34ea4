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
class QPaintDevice;
class QPointF;

// The texts of one rendering, shaped once for its device and drawn as glyph
// runs wherever they recur: a record repeats its captions, diagnoses and
// wrapped paragraphs many times over, and shaping a line costs more than
// drawing its glyphs. The glyphs and their positions are those the painter
// would draw for the text itself.
class ShapedTexts {
public:
    explicit ShapedTexts(QPaintDevice* device);

    // A font drawn without lines of its own (underline and the like), which
    // glyph runs would draw differently.
    static bool drawsAsRuns(const ReportFont& font);

    // Draws a one-line text in the font with the left end of its baseline at
    // the point (device pixels).
    void draw(QPainter& painter, const QPointF& baselineLeft, const QString& text, const ReportFont& font);

private:
    // The glyph runs of a text with its baseline's left end at the origin.
    using Runs = QList<QGlyphRun>;
    struct FontTexts {
        ReportFont font;
        QFont qtFont;
        QHash<QString, Runs> runs;
    };

    FontTexts& textsIn(const ReportFont& font);
    Runs shape(const QString& text, const QFont& font, Qt::LayoutDirection direction) const;

    QPaintDevice* m_device;
    std::vector<std::unique_ptr<FontTexts>> m_fonts;
    FontTexts* m_last = nullptr;
};

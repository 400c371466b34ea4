#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

namespace {

constexpr double ReferenceDpi = 1200.0;

double pixelsToMm(double pixels)
{
    return pixels * 25.4 / ReferenceDpi;
}

QPaintDevice* referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

void installSubstitutions()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    Q_UNUSED(done);
}

// What the engine keeps of one report font: the Qt font, its metrics at the
// reference resolution, and the widths of the texts measured in it (a
// record repeats its captions and most of its words many times over).
struct FontEntry {
    ReportFont font;
    QFont qtFont;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

// Widths kept per font before the store starts afresh.
constexpr qsizetype KeptWidths = 50000;

QFont makeQtFont(const ReportFont& font)
{
    installSubstitutions();
    QFont f(font.family);
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

FontEntry& entry(const ReportFont& font)
{
    // A report uses a handful of fonts, asked for in turn (a bold caption,
    // then its value): a short list searched from the last one found.
    static std::vector<std::unique_ptr<FontEntry>> entries;
    static FontEntry* last = nullptr;
    if (last && last->font == font)
        return *last;
    for (const auto& e : entries) {
        if (e->font == font) {
            last = e.get();
            return *last;
        }
    }
    const QFont qt = makeQtFont(font);
    entries.push_back(std::make_unique<FontEntry>(FontEntry{font, qt, QFontMetricsF(qt, referenceDevice()), {}}));
    last = entries.back().get();
    return *last;
}

} // namespace

namespace TextMeasure {

QFont qtFont(const ReportFont& font)
{
    return entry(font).qtFont;
}

double textWidthMm(const QString& text, const ReportFont& font)
{
    FontEntry& e = entry(font);
    if (const auto it = e.widths.constFind(text); it != e.widths.constEnd())
        return *it;
    if (e.widths.size() >= KeptWidths)
        e.widths.clear();
    const double width = pixelsToMm(e.metrics.horizontalAdvance(text));
    e.widths.insert(text, width);
    return width;
}

double lineHeightMm(const ReportFont& font)
{
    return pixelsToMm(entry(font).metrics.height());
}

double ascentMm(const ReportFont& font)
{
    return pixelsToMm(entry(font).metrics.ascent());
}

QString fittingPrefix(const QString& text, const ReportFont& font, double widthMm)
{
    // Widths grow with every character: the longest fitting beginning is
    // found by halving.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (textWidthMm(text.left(mid), font) <= widthMm)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low);
}

QStringList paragraphs(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

QStringList wrapText(const QString& text, const ReportFont& font, double widthMm)
{
    QStringList lines;
    for (const MeasuredLine& line : wrapLines(text, font, widthMm))
        lines.append(line.text);
    return lines;
}

QList<MeasuredLine> wrapLines(const QString& text, const ReportFont& font, double widthMm)
{
    // A line's width is the sum of its words' and blanks' widths but for
    // what shaping changes within it, far less than a line's height; only a
    // line whose sum comes that near the edge is measured whole. A line is
    // its paragraph's words from one blank to another, so it is cut out of
    // the paragraph only when it is measured whole or ends.
    const double blank = textWidthMm(QStringLiteral(" "), font);
    const double doubt = lineHeightMm(font);
    QList<MeasuredLine> lines;
    for (const QString& paragraph : paragraphs(text)) {
        qsizetype lineStart = 0;
        qsizetype lineEnd = -1; // no word on the line yet
        double lineWidth = 0;
        for (qsizetype wordStart = 0; wordStart <= paragraph.size();) {
            qsizetype wordEnd = paragraph.indexOf(QLatin1Char(' '), wordStart);
            if (wordEnd < 0)
                wordEnd = paragraph.size();
            const double wordWidth = textWidthMm(paragraph.mid(wordStart, wordEnd - wordStart), font);
            if (lineEnd < 0) {
                lineEnd = wordEnd;
                lineWidth = wordWidth;
            } else {
                double width = lineWidth + blank + wordWidth;
                if (width > widthMm - doubt && width <= widthMm + doubt)
                    width = textWidthMm(paragraph.mid(lineStart, wordEnd - lineStart), font);
                if (width <= widthMm) {
                    lineEnd = wordEnd;
                    lineWidth = width;
                } else {
                    lines.append(MeasuredLine{paragraph.mid(lineStart, lineEnd - lineStart), lineWidth});
                    lineStart = wordStart;
                    lineEnd = wordEnd;
                    lineWidth = wordWidth;
                }
            }
            wordStart = wordEnd + 1;
        }
        lines.append(MeasuredLine{paragraph.mid(lineStart, lineEnd - lineStart), lineWidth});
    }
    return lines;
}

} // namespace TextMeasure

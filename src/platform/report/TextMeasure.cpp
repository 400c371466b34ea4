#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace {

constexpr double ReferenceDpi = 1200.0;

double pixelsToMm(double pixels) { return pixels * 25.4 / ReferenceDpi; }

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

QString fontKey(const ReportFont& f)
{
    return QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.pointSize).arg(f.bold).arg(f.italic).arg(f.underline);
}

const QFontMetricsF& metrics(const ReportFont& font)
{
    // A report measures in one font many times over: the last one found is
    // asked first, before a key is made.
    static QHash<QString, QFontMetricsF> cache;
    static ReportFont lastFont;
    static const QFontMetricsF* last = nullptr;
    if (last && font == lastFont)
        return *last;
    const QString key = fontKey(font);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QFontMetricsF(TextMeasure::qtFont(font), referenceDevice()));
    lastFont = font;
    last = &it.value();
    return it.value();
}

} // namespace

namespace TextMeasure {

QFont qtFont(const ReportFont& font)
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

double textWidthMm(const QString& text, const ReportFont& font)
{
    return pixelsToMm(metrics(font).horizontalAdvance(text));
}

double lineHeightMm(const ReportFont& font)
{
    return pixelsToMm(metrics(font).height());
}

double ascentMm(const ReportFont& font)
{
    return pixelsToMm(metrics(font).ascent());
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
    // A line's width is the sum of its words' and blanks' widths but for
    // what shaping changes within it, far less than a line's height; only a
    // line whose sum comes that near the edge is measured whole.
    const double blank = textWidthMm(QStringLiteral(" "), font);
    const double doubt = lineHeightMm(font);
    QStringList lines;
    for (const QString& paragraph : paragraphs(text)) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        double lineWidth = 0;
        bool lineStarted = false;
        for (const QString& word : words) {
            const double wordWidth = textWidthMm(word, font);
            if (!lineStarted) {
                line = word;
                lineWidth = wordWidth;
                lineStarted = true;
                continue;
            }
            const QString candidate = line + QLatin1Char(' ') + word;
            double width = lineWidth + blank + wordWidth;
            if (width > widthMm - doubt && width <= widthMm + doubt)
                width = textWidthMm(candidate, font);
            if (width <= widthMm) {
                line = candidate;
                lineWidth = width;
            } else {
                lines.append(line);
                line = word;
                lineWidth = wordWidth;
            }
        }
        lines.append(line);
    }
    return lines;
}

} // namespace TextMeasure

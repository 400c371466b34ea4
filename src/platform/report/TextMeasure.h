#pragma once

#include "platform/report/ReportTypes.h"

#include <QFont>
#include <QStringList>

// Text metrics of the report engine. Everything is measured at one reference
// resolution, whatever the output device, so a report breaks its lines the
// same way on the printer, in the preview and in a PDF file.
namespace TextMeasure {

// The Qt font for a report font. "Arial" is served by Liberation Sans, which
// has the same metrics.
QFont qtFont(const ReportFont& font);

double textWidthMm(const QString& text, const ReportFont& font);
// The height of one line of text (the distance between baselines).
double lineHeightMm(const ReportFont& font);
double ascentMm(const ReportFont& font);

// Breaks a text at its line breaks ("\n", "\r\n") and wraps each paragraph at
// word boundaries within the width. A word wider than the width stands alone
// on its line. An empty text gives no lines.
QStringList wrapText(const QString& text, const ReportFont& font, double widthMm);

// A wrapped line with its width: measured whole where it comes near the
// edge, else the sum of its words' and blanks' widths.
struct MeasuredLine {
    QString text;
    double widthMm = 0;
};
// The lines of wrapText with their widths.
QList<MeasuredLine> wrapLines(const QString& text, const ReportFont& font, double widthMm);

// The longest beginning of a one-line text that fits the width (a text cut
// at a label's edge).
QString fittingPrefix(const QString& text, const ReportFont& font, double widthMm);

// The paragraphs of a text (split at line breaks, nothing wrapped).
QStringList paragraphs(const QString& text);

} // namespace TextMeasure

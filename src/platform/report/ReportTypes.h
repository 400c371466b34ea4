#pragma once

#include <QSizeF>
#include <QString>

// Shared value types of the report engine. Every length is in millimetres.

enum class TextAlign { Left, Center, Right };

enum class PaperSize { A4, A5 };
enum class PaperOrientation { Portrait, Landscape };

// The paper's size in millimetres for the given orientation.
QSizeF paperSizeMm(PaperSize size, PaperOrientation orientation);

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;
};

// Ruled edges drawn around a label or memo.
struct ReportFrame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    double widthMm = 0.2;

    bool any() const { return top || bottom || left || right; }
    static ReportFrame all() { return {true, true, true, true}; }
};

struct ReportMargins {
    double top = 10;
    double bottom = 10;
    double left = 10;
    double right = 10;
};

// Conversion for layouts given in the screen units of the original designs
// (pixels at 96 dots per inch, 100 % zoom).
inline double screenPixelsToMm(double pixels)
{
    return pixels * 25.4 / 96.0;
}

#pragma once

#include "platform/report/QrPrintable.h"

// A ruled line or a box. A horizontal line runs through the middle of the
// shape's height, a vertical one through the middle of its width.
class QrShape : public QrPrintable {
public:
    enum class Kind { HorizontalLine, VerticalLine, Rectangle };

    QrShape(QrBand* band, Kind kind);

    Kind kind;
    double penWidthMm = 0.2;
    // Reaches down to the bottom of the band as the band prints, however
    // far its texts made it grow (the rules of a table row).
    bool fillsBandHeight = false;

    void layout(BandOutput& out) const override;
    // Lays the shape out with its bottom on the band's bottom.
    void layoutToBandBottom(BandOutput& out, double bandHeight) const;
};

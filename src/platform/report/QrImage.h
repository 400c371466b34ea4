#pragma once

#include "platform/report/QrPrintable.h"

#include <QImage>

// A picture on a band, as large as fits its box with its proportions kept,
// at the box's top left corner. A box of height 0 takes the picture's
// height for its width. Nothing prints without a picture.
class QrImage : public QrPrintable {
public:
    explicit QrImage(QrBand* band);

    QImage picture;

    void layout(BandOutput& out) const override;
    // Where the picture stands within the box (band coordinates).
    QRectF pictureRect() const;
};

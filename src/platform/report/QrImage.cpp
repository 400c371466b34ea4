/*
 * Scales a picture into the printable's box with its proportions kept and adds it to the band
 * output, growing the output to the picture's bottom.
 */
#include "platform/report/QrImage.h"

#include <algorithm>

QrImage::QrImage(QrBand* band)
    : QrPrintable(band)
{
}

QRectF QrImage::pictureRect() const
{
    // No picture, or a width of zero or less, gives an empty rect, and layout then draws nothing.
    if (picture.isNull() || m_width <= 0)
        return {};
    // Example: a 400 x 200 picture in a box 50 wide is 25 tall; with a box height of 20 it becomes
    // 20 tall and 40 wide.
    const double aspect = double(picture.height()) / double(picture.width());
    double width = m_width;
    double height = width * aspect;
    if (m_height > 0 && height > m_height) {
        height = m_height;
        width = height / aspect;
    }
    return QRectF(m_left, m_top, width, height);
}

void QrImage::layout(BandOutput& out) const
{
    if (!enabled)
        return;
    const QRectF rect = pictureRect();
    if (rect.isEmpty())
        return;
    out.images.append(PageImage{rect, picture});
    out.height = std::max(out.height, rect.bottom());
}

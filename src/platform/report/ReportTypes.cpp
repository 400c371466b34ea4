/*
 * Maps a paper size and orientation to millimetres; any size other than A5 counts as A4.
 */
#include "platform/report/ReportTypes.h"

QSizeF paperSizeMm(PaperSize size, PaperOrientation orientation)
{
    const QSizeF portrait = size == PaperSize::A5 ? QSizeF(148, 210) : QSizeF(210, 297);
    // Landscape swaps the sides, so A4 landscape is 297 wide by 210 high.
    return orientation == PaperOrientation::Portrait ? portrait : portrait.transposed();
}

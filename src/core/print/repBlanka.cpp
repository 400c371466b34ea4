/*
 * Sets up the blank report: portrait A4, 9 pt Arial, fixed margins and its single strings band
 * bndMain.
 */
#include "core/print/repBlanka.h"

TqrBlanka::TqrBlanka()
{
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    font = ReportFont{QStringLiteral("Arial"), 9};
    margins = ReportMargins{10, 180, 10, 70};
    bndMain = addBand(BandType::Strings, 20);
    bndMain->name = QStringLiteral("bndMain");
}

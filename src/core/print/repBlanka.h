#pragma once

#include "platform/report/QrReport.h"

// The blank report: an empty A4 page on which fields placed from an INI
// layout are printed (bill, prescription, the space before the record
// printout). Callers set the margins and the band's height for their form
// and create the fields with CreateLabelFromIni on bndMain; everything on it
// is freed with the report.
class TqrBlanka : public QrReport {
public:
    TqrBlanka();

    // A strings band with one item: prints exactly once.
    QrBand* bndMain = nullptr;
};

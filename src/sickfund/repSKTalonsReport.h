#pragma once

#include "platform/report/QrReport.h"

class TOEDataSet;

// The printed coupon journal: A4 landscape, the title and the framed
// headings on the first page, one framed row per coupon of the journal data
// set with its current filter and order.
class TqrSKTalonsReport : public QrReport {
public:
    explicit TqrSKTalonsReport(TOEDataSet* journal);
    ~TqrSKTalonsReport() override;

    QrBand* bndTitle = nullptr;
    QrBand* bndDetail = nullptr;

private:
    ReportRows* m_rows;
};

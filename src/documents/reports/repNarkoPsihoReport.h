#pragma once

#include "core/print/repfunkc.h"

class TOEDataSet;

// The journal of register requests and certificates (annex 8 of the health
// minister's order), A4 landscape: the title with the institution, the ruled
// heading of ten columns with their numbers, and one ruled
// row per request of the journal data set, numbered from 1 on every print;
// a page after the first starts with the heading again.
class TqrNarkoPsihoReport : public TDocumentReport {
public:
    explicit TqrNarkoPsihoReport(TOEDataSet* requests);
    ~TqrNarkoPsihoReport() override;

    QrLabel* qrlArstIestade = nullptr; // the institution, repeated in every row

    PageModel render() override;

private:
    // What the row's cell of that column (NarkoPsihoJournalLayout::Cell) shows.
    QString CellText(const TOEDataSet* requests, int cell) const;

    ReportRows* m_rows;
    int m_counter = 0;
};

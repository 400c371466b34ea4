#pragma once

#include "documents/recordprint/PaymentSums.h"
#include "documents/recordprint/RecordSection.h"

// The payments of the patient-record printout as a table with the sums of
// the charges, the payments and the balances at its end.
class TqrRepAccounting : public TRecordSectionReport {
public:
    TqrRepAccounting(TOEDataSet& rows, const TRecordDateFilter& filter);

    QrBand* bndDetail = nullptr;
    QrBand* bndSummary = nullptr;

protected:
    bool QuickRepBeforePrint() override;

private:
    TRecordDateFilter m_filter;
    TPaymentSums m_sums;
};

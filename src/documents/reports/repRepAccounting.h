#pragma once

#include "documents/reports/RecordSection.h"

// The payments of the patient-record printout as a table with the sums of
// the charges, the payments and the balances at its end.
class TqrRepAccounting : public TRecordSectionReport {
public:
    explicit TqrRepAccounting(const TRecordDateFilter& filter);

    QrBand* bndDetail = nullptr;
    QrBand* bndSummary = nullptr;

protected:
    bool QuickRepBeforePrint() override;

private:
    QVariant SumValue(const QString& field) const;

    TRecordDateFilter m_filter;
    qint64 m_charge = 0;
    qint64 m_paid = 0;
    qint64 m_balance = 0;
};

#pragma once

#include "documents/recordprint/RecordSection.h"

// The sick-leave sheets of the patient-record printout, one line each.
class TqrRepDNL : public TRecordSectionReport {
public:
    TqrRepDNL(TOEDataSet& rows, const TRecordDateFilter& filter);

    QrBand* bndDetail = nullptr;

protected:
    bool QuickRepBeforePrint() override;

private:
    TRecordDateFilter m_filter;
};

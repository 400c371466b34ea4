#pragma once

#include "documents/recordprint/RecordSection.h"

// The check-ups of the patient-record printout; the consultant's
// conclusion only when it was asked for.
class TqrRepCheckup : public TRecordListReport {
public:
    TqrRepCheckup(TOEDataSet& rows, const TRecordDateFilter& filter, bool konsultSleedz);

    QrBand* ChildBand1 = nullptr; // the consultant's conclusion
};

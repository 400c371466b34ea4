#pragma once

#include "documents/recordprint/RecordSection.h"

// The referrals of the patient-record printout.
class TqrRepNosutijums : public TRecordListReport {
public:
    TqrRepNosutijums(TOEDataSet& rows, const TRecordDateFilter& filter);
};

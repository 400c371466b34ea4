#pragma once

#include "documents/reports/RecordSection.h"

// The referrals of the patient-record printout.
class TqrRepNosutijums : public TRecordListReport {
public:
    explicit TqrRepNosutijums(const TRecordDateFilter& filter);
};

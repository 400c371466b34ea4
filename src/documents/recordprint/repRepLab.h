#pragma once

#include "documents/recordprint/RecordSection.h"

// The laboratory orders of the patient-record printout with their results.
class TqrRepLab : public TRecordListReport {
public:
    TqrRepLab(TOEDataSet& rows, const TRecordDateFilter& filter);
};

#pragma once

#include "documents/recordprint/RecordSection.h"

// The vaccinations of the patient-record printout, each with the patient's age on its day.
class TqrRepPotes : public TRecordListReport {
public:
    explicit TqrRepPotes(const TRecordDateFilter& filter);
};

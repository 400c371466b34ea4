#pragma once

#include "documents/recordprint/RecordSection.h"

// The discharge extracts of the patient-record printout.
class TqrRepIzraksts : public TRecordListReport {
public:
    explicit TqrRepIzraksts(const TRecordDateFilter& filter);
};

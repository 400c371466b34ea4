#pragma once

#include "documents/reports/RecordSection.h"

// The discharge extracts of the patient-record printout.
class TqrRepIzraksts : public TRecordListReport {
public:
    explicit TqrRepIzraksts(const TRecordDateFilter& filter);
};

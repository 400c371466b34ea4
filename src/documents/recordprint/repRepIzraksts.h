#pragma once

#include "documents/recordprint/RecordSection.h"

// The discharge extracts of the patient-record printout.
class TqrRepIzraksts : public TRecordListReport {
public:
    TqrRepIzraksts(TOEDataSet& rows, const TRecordDateFilter& filter);
};

#pragma once

#include "documents/recordprint/RecordSection.h"

// The manipulations of the patient-record printout with their four slots;
// the manipulation's description only when it was asked for.
class TqrRepSurgery : public TRecordListReport {
public:
    TqrRepSurgery(TOEDataSet& rows, const TRecordDateFilter& filter, bool surgeryReport);

    QrBand* ChildBand1 = nullptr; // the description
};

#pragma once

#include "documents/recordprint/RecordSection.h"

// The vaccinations of the patient-record printout, each with the patient's
// age on its day (the birth date from the printed patient's row).
class TqrRepPotes : public TRecordListReport {
public:
    TqrRepPotes(TOEDataSet& rows, const TOEDataSet& patient, const TRecordDateFilter& filter);

private:
    QVariant VaccinationValue(const QString& field) const;

    const TOEDataSet& m_patient;
};

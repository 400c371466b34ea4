#pragma once

#include "documents/recordprint/RecordSection.h"

// The patient's own data at the head of the patient-record printout, in
// four blocks each printed only when it was asked for: the name, the
// personal data, work and spouse, and insurance. It reads the printed
// patient's row.
class TqrRepPatient : public TRecordSectionReport {
public:
    TqrRepPatient(TOEDataSet& printedPatient, bool name, bool patient, bool info, bool insurance);

    QrBand* bndName = nullptr;
    QrBand* bndPatient = nullptr;
    QrBand* bndInfo = nullptr;
    QrBand* bndInsurance = nullptr;

protected:
    bool QuickRepBeforePrint() override;

private:
    // A block of lines (under its heading band when given), printed only
    // with its flag.
    void AddBlock(QrBand* first, std::span<const TSectionLine> lines, const bool* flag, bool separated);
    QVariant PatientValue(const QString& field) const;

    bool m_name;
    bool m_patient;
    bool m_info;
    bool m_insurance;
};

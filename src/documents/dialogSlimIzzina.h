#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>

class QLineEdit;
class TChoiceGroup;
class TqrSlimIzzina;

// What a printed sick certificate carries besides the patient and the doctor.
struct TSlimIzzinaTexts {
    QString Kam;
    QString Diagnosis;
    QString Kontakts; // the chosen contact's word, or the text typed for "ar kādu"
    QDate From;
    bool HasFrom = false;
    QDate Till;
    bool HasTill = false;
    QDate PrintedOn; // the day of issue is the day of printing
};

void FillSlimIzzinaReport(TqrSlimIzzina& form, const PatientFieldReader& patient, TSlimIzzinaTexts texts);

// The certificate for school or kindergarten that a pupil or a child was
// ill, in quarantine or away for another reason (form 095/u).
class TfmDlgSlimIzzina : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDlgSlimIzzina(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QLineEdit* edKam;
    QComboBox* edDiag;
    TChoiceGroup* rgKontakts; // "ir", "nav", "ar kādu"
    QLineEdit* edKontakts;
    TMyDateTimePicker* dtpFrom;
    TMyDateTimePicker* dtpTill;

    TSlimIzzinaTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;

private:
    int m_storedKontakts = -1;
};

#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>
#include <QString>

class QComboBox;
class TqrNosutijums;

// What a printed referral carries besides the patient and the doctor.
struct TNosutijumsTexts {
    QString Diagnosis;
    QString Where;
    QString Motive;
    QString Insurance;
    QDate Date;
};

// Fills the referral form: the patient from the patient's row, the doctor
// from the options, the texts flowed into their one-line places (the reason
// goes on in the memo below), the date in words.
void FillNosutijumsReport(TqrNosutijums& form, const PatientFieldReader& patient, TNosutijumsTexts texts);

// The referral to a consultation or to auxiliary diagnostics.
class TfmNosuut : public TDocumentDialog {
    Q_OBJECT
public:
    TfmNosuut(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QComboBox* cbDiagnosis;
    QComboBox* edWhere;
    QComboBox* edMotive;
    QComboBox* cbInsurance;

    // The controls' texts as they stand, dated as a form printed now.
    TNosutijumsTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
};

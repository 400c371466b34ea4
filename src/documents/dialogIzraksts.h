#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>

class QPlainTextEdit;
class TqrIzraksts;

// A date of the extract and whether it is given (its picker ticked).
struct TIzrakstsDate {
    QDate Date;
    bool Given = false;
};

// What a printed discharge extract carries besides the patient and the doctor.
struct TIzrakstsTexts {
    QString Office;
    TIzrakstsDate Saslimshana;
    TIzrakstsDate StacNosuut;
    TIzrakstsDate StacIest;
    TIzrakstsDate StacIzst;
    QString Diagnosis;
    QString Description;
    QString Instruction;
    QDate Date;
};

// Fills the extract form from the texts, the patient and the doctor.
void FillIzrakstsReport(TqrIzraksts& form, const PatientFieldReader& patient, const TIzrakstsTexts& texts);

// The discharge extract from the patient's medical record (form 027/u):
// "Saglabāt jau&nu" keeps the opened extract and stores the edited one as a
// new extract with the next number.
class TfmIzraksts : public TDocumentDialog {
    Q_OBJECT
public:
    TfmIzraksts(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QComboBox* edOffice;
    TMyDateTimePicker* dtpSaslimshana;
    TMyDateTimePicker* dtpStacNosuut;
    TMyDateTimePicker* dtpStacIest;
    TMyDateTimePicker* dtpStacIzst;
    QPlainTextEdit* edDiagnosis;
    QPlainTextEdit* edDescription;
    QPlainTextEdit* edInstruction;
    QComboBox* cbInsurance;

    TIzrakstsTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
};

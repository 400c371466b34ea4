#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>
#include <QDateTime>

class QLineEdit;
class QPlainTextEdit;
class TqrPatoHist;

// What a printed pathohistology referral carries besides the patient and
// the doctor.
struct TPatoHistTexts {
    QString Nodala;
    QDate OpDate;
    bool HasOpDate = false;
    QString Count;
    QString Dati;
    QString Diagnosis;
    QDateTime Sent;  // when the material is sent: stamped on the first save
    QDate PrintedOn; // the age is counted on the day of printing
};

void FillPatoHistReport(TqrPatoHist& form, const PatientFieldReader& patient, TPatoHistTexts texts);

// The referral that goes with tissue material to the pathohistology
// laboratory (form 014/u). The department comes from the options and is
// not stored; the operation date is optional; the sending time is stamped
// on the first save.
class TfmDialogPatoHist : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDialogPatoHist(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QLineEdit* edNodala;
    TMyDateTimePicker* dtp1;
    QLineEdit* edCount;
    QPlainTextEdit* meDati;
    QComboBox* edDiagnosis;

    // The controls as they stand; sent now when the row has no time yet.
    TPatoHistTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;

private:
    QDateTime StoredSendingTime() const;
};

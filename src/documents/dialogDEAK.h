#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class TqrDEAK;

// The grounds of a referral to the commission, stored by position in `Why`.
const QStringList& DEAKGrounds();

// The days field as the row stores it: a whole number of 0 or more, or
// nothing (empty, letters, a minus sign). Too large a number for the column
// is refused with a message naming the field.
struct TDEAKDays {
    QVariant Value;
    QString Refusal;
};
TDEAKDays ParseDEAKDays(const QString& text);

// What a printed commission referral carries besides the patient and the doctor.
struct TDEAKTexts {
    QString ProfChange;  // 7
    QString Grupa;       // 8
    QString History;     // 9
    QString TreatedOut;  // 10.1
    QString TreatedIn;   // 10.2
    QString Days;        // 11, as typed
    QString Nespeja;     // 12
    QString Stavoklis;   // 13
    QString SpecApskate; // 14
    QString Rentg;       // 15
    QString Lab;         // 16
    QString DiagPam;     // 17.1
    QString DiagKompl;   // 17.2
    QString DiagBlakus;  // 17.2, the secondary diagnosis
    QString Ground;      // 18
    QDate Date;          // 19
};

void FillDEAKReport(TqrDEAK& form, const PatientFieldReader& patient, TDEAKTexts texts);

// The referral to the state commission of health and working-ability
// experts (form 088/u); "Saglabāt jau&nu" stores the edited referral as a
// new one and keeps the opened one.
class TfmDlgDEAK : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDlgDEAK(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QLineEdit* edProfMaina;
    QComboBox* cbGrupa;
    QPlainTextEdit* edArsteshanaA;
    QPlainTextEdit* edArsteshanaS;
    QComboBox* edNespeja;
    QLineEdit* edNespejaDays;
    QPlainTextEdit* edSlimibas;
    QPlainTextEdit* edStavoklis;
    QPlainTextEdit* edSpecApskate;
    QPlainTextEdit* edRentg;
    QPlainTextEdit* edLab;
    QComboBox* cbDiagPam;
    QComboBox* edDiagKompl;
    QComboBox* edDiagBlakus;
    QComboBox* cbPamats;

    TDEAKTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
    TInputRefusal CheckInput(bool saving) override;

private:
    QWidget* BuildPanel();
    void ShowRow();
};

#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>
#include <QStringList>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TChoiceGroup;
class TqrCitolog;

// What a printed cytology referral carries besides the patient and the
// doctor: the choices as their texts, the checked boxes as their captions.
struct TCitologTexts {
    QString Number;
    QString Referral;    // "pirmreizējs" or "otrreizējs"
    QString Preparation; // "fiksēti" or "nav fiksēti"
    QStringList Materials;
    QStringList RiskGroups;
    QString Anamnesis;
    QString Diagnosis;
    QDate LastMenstruation;
    bool HasLastMenstruation = false;
    QString Cycle;
    QString CycleDisorders;
    QString Menopause;
    bool LeftBreast = false;
    bool RightBreast = false;
    QString LastNumber;
    QDate LastDate;
    bool HasLastDate = false;
    QString LastResult;
    QString Author;
    QDate Date;      // the referral's date: the row's, or today
    QDate PrintedOn; // the age is counted on the day of printing
};

void FillCitologReport(TqrCitolog& form, const PatientFieldReader& patient, TCitologTexts texts);

// The referral of gynaecological or breast material to cytological
// examination (form 203/u). Its number counts the day's referrals of all
// patients; a new referral takes over the patient's previous cytology.
class TfmDlgCitolog : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDlgCitolog(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QLineEdit* edNr;
    TChoiceGroup* rgNosuut;
    TChoiceGroup* rgPreperati;
    std::array<QCheckBox*, 7> cbNosuut{}; // cbNosuut1 .. cbNosuut7
    std::array<QCheckBox*, 8> cbDobums{}; // cbDobums1 .. cbDobums8
    TMyDateTimePicker* dtpLastMen;
    QLineEdit* edMenCikls;
    QLineEdit* edMenTrauc;
    QLineEdit* edMenopauze;
    QLineEdit* edLastNr;
    TMyDateTimePicker* dtpLastIzm;
    QPlainTextEdit* edRezult;
    QLineEdit* edAnamn;
    QComboBox* edDiagn;
    QCheckBox* cbLeftDziedz;
    QCheckBox* cbRightDziedz;
    TChoiceGroup* rgAuthor;

    TCitologTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    // The number typed (or proposed) is stored as it stands.
    void AssignNumber(TOEDataSet* dataSet) override;
    void WriteFields(TOEDataSet* dataSet) override;
    TInputRefusal CheckInput(bool saving) override;
    bool PrintDocument(bool print) override;

private:
    void BuildControls();
    void ShowNewReferral();
    void ShowStoredReferral();
};

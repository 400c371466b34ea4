#pragma once

#include "documents/DocumentDialog.h"

#include <QStringList>

class QLineEdit;
class THdbc;
class TChoiceGroup;
class TqrAmbMedKarte;

// The paper the outpatient card was last printed on (the user's "\Print"
// setting AmbMedKarteA5Print): 0 A4 (also when missing), 1 A5.
int ReadAmbMedKarteFormat();
void WriteAmbMedKarteFormat(int format);

// The patient's allergy note on one line: each line break becomes "; ".
QString AllergyOnOneLine(const QString& allergy);
// The patient's vaccinations, oldest first, each "dd.mm.yyyy" and the
// vaccine, joined by "; ".
QString VaccinationsOnOneLine(THdbc* hdbc, int pacid);

// What a printed card carries besides the patient and the practice.
struct TAmbMedKarteTexts {
    bool A5 = false;
    QString InvAplieciba;
    QString AsinsGrupa;
    QString Alergija;
    QString RTips;
    QString AsinsParliesh;
    QString Potes;
    QString Reakcija;
    QString Kirurgiski;
    QString Diabets;
    QString ISlimibas;
};

void FillAmbMedKarteReport(TqrAmbMedKarte& form, const PatientFieldReader& patient, TAmbMedKarteTexts texts);

// Opens the card's dialog for the current patient (the record pages'
// "Ambulatorā karte"); nothing without a patient.
void OpenAmbMedKarte(TDM1& module, QWidget* owner);

// The front page of the patient's outpatient medical card (form 025/u) and,
// on A4, its warning marks. Nothing typed here is stored: the fields start
// from the patient's allergy and vaccinations every time; only the paper
// chosen is remembered.
class TfmDlgAmbMedKarte : public TDocumentDialog {
    Q_OBJECT
public:
    explicit TfmDlgAmbMedKarte(TDM1& module, QWidget* owner = nullptr);

    TChoiceGroup* rgFormat;
    QLineEdit* edInvAplieciba;
    QLineEdit* edAsinsGrupa;
    QLineEdit* edAlergija;
    QLineEdit* edRTips;
    QLineEdit* edAsinsParliesh;
    QLineEdit* edPotes;
    QLineEdit* edReakcija;
    QLineEdit* edKirurgiski;
    QLineEdit* edDiabets;
    QLineEdit* edISlimibas;

    // The allergy, the vaccinations and the paper chosen last time.
    void FormShow();
    TAmbMedKarteTexts Texts() const;
    // Remembers the paper, whatever the result, and closes.
    void done(int result) override;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet*) override { }
    bool PrintDocument(bool print) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

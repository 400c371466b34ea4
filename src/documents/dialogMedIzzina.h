#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>

class QLineEdit;
class QPlainTextEdit;
class THdbc;
class TqrMedIzzina;

// The patient's laboratory results and vaccinations as a new medical
// certificate lists them, one per line, oldest first: the date as
// "dd.mm.yyyy", two blanks, the analysis and two blanks and the result (or
// the vaccine). A row without a date is listed after the dated ones, without
// a date.
QString MedIzzinaLaboratoryText(THdbc* hdbc, int pacid);
QString MedIzzinaVaccinationText(THdbc* hdbc, int pacid);

// What a printed medical certificate carries besides the patient and the doctor.
struct TMedIzzinaTexts {
    QString Kam;
    QString Slimibas;
    QString Dati;
    QString Konsult;
    QString Lab;
    QString Potes;
    QString Sledziens;
    QDate PrintedOn; // the day of issue is the day of printing
};

void FillMedIzzinaReport(TqrMedIzzina& form, const PatientFieldReader& patient, TMedIzzinaTexts texts);

// The family doctor's certificate on the state of health (form 086/u-99)
// for a person entering a school or, as a teenager, a job.
class TfmDlgMedIzzina : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDlgMedIzzina(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QLineEdit* edKam;
    QPlainTextEdit* edSlimibas;
    QPlainTextEdit* edDati;
    QPlainTextEdit* edKonsult;
    QPlainTextEdit* edLab;
    QPlainTextEdit* edPotes;
    QLineEdit* edSledziens;

    TMedIzzinaTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
};

#pragma once

#include <QDate>
#include <QString>

class LayoutIni;
class TqrBlanka;

// What a prescription prints, gathered from the options form, the current
// patient and the prescription writer.
struct PrescriptionValues {
    QString PracticeName;      // edDocPrName
    QString InstitutionCode;   // edDocCode
    QString PracticeAddress;   // edDocAddress
    QString PracticePhone;     // edDocPhone
    QString DoctorFirst;       // edDocFirst
    QString DoctorLast;        // edDocLast
    QString DoctorCode;        // edDocSocsec: the doctor's personal code
    QString DoctorDiplomaCode; // edDocDipCode
    QString DoctorSpecialty;   // the speciality's name
    QString PatientFirst;
    QString PatientLast;
    QString PatientCode;    // the patient's personal code
    QString PatientAddress; // the patient's address line
    QDate Today;
    QDate ValidUntil;      // dtpValid
    QString Prescription;  // Memo1
    QString DiagnosisCode; // edDgCode
    QString Discount;      // edDisc
};

// Where the prescription goes on the paper: the options' offsets in
// millimetres ("Top1", "Left1").
struct PrescriptionPlacement {
    int Top = 0;
    int Left = 0;
};

// Sets the blank report's margins and band for the prescription area and
// creates its fields from the blank's sections, one character per box.
void FillPrescription(TqrBlanka& form, const LayoutIni& blank, const PrescriptionPlacement& placement,
    const PrescriptionValues& values);

// The check-up's text with the prescription added as the option asks:
// 1 its first line, 2 its whole text, each after "Rp.: " on a line of its
// own; 0 leaves the text as it is.
QString CheckupWithPrescription(const QString& checkup, const QString& prescription, int addMode);

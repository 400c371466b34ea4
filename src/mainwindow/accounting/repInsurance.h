#pragma once

#include "platform/report/QrReport.h"

#include <QDate>
#include <QString>

class QrLabel;

// What the insurance coupon of one payment prints.
struct TInsuranceCouponValues {
    QString Insurer; // the payment's payer
    QDate Date;      // the payment's date
    QString PracticeName;
    QString Doctor;  // first name and surname
    QString Patient; // first name and surname
    QString Socsec;
    QString InsuranceNr;
    QString Manip;
    QString ManipCode;
    QString Price;     // the charge in the currency format
    QString Diagnosis; // "diagnosis (code)", or empty
};

// The insurance coupon, "Kvīts par ārstnieciskā pakalpojuma saņemšanu":
// A5 landscape, the payment's payer and date, the practice, the doctor and
// the insured person, a table of five service lines of which the first
// holds the payment, the total and the diagnosis; the sum in words and the
// signatures are left for hand writing.
class TqrInsurance : public QrReport {
public:
    TqrInsurance();

    QrLabel* qrlInsurer = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlPractice = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlPatient = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlPolicy = nullptr;
    QrLabel* qrlManip1 = nullptr;
    QrLabel* qrlCode1 = nullptr;
    QrLabel* qrlPrice1 = nullptr;
    QrLabel* qrlTotal = nullptr;
    QrLabel* qrlDiag1 = nullptr;
    QrLabel* qrlDiag2 = nullptr;
};

void FillInsuranceCoupon(TqrInsurance& form, const TInsuranceCouponValues& values);

#pragma once

#include "core/print/repfunkc.h"

#include <QDate>

// What the consultant's conclusion prints besides the practice header.
struct TConsultantValues {
    QString Patient; // first name and surname
    QString Socsec;
    QString Address; // the patient's address line
    QString Diagnosis;
    QString Checkup; // the check-up's text
    QString Recommendations;
    QDate Today;
    QString Consultant;     // the doctor's first name and surname
    QString ConsultantCode; // the doctor's personal code
};

// The consultant's conclusion, "KONSULTANTA SLĒDZIENS": A5 portrait, the
// practice header, the title and the patient with the diagnosis; the
// check-up and the recommendations each in a memo of its own band, as long
// as they are; the date and the consultant at the foot of the page.
class TqrKonsSleedz : public TDocumentReport {
public:
    TqrKonsSleedz();

    QrLabel* qrlName = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrMemo* qrmDiagnosis = nullptr;
    QrMemo* qrmCheckup = nullptr;
    QrMemo* qrmRecommendations = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlConsultant = nullptr;
    QrLabel* qrlConsultantCode = nullptr;
};

void FillConsultantConclusion(TqrKonsSleedz& form, const TConsultantValues& values);

#pragma once

#include "platform/report/QrReport.h"

#include <QDateTime>
#include <QString>

class QrImage;
class QrLabel;
class QrMemo;

// What the operation consent form is filled with.
struct TConsentValues {
    QString HeaderFile; // the practice's header text (rich or plain text), may be missing
    QString LogoFile;   // the practice's logo picture, may be missing
    QDateTime Now;
    QString PatientName;
    QString Diagnosis;
    QString Operation;
    QString DoctorName;
};

// The practice's header text from its file: the text of a rich-text file,
// else the file as plain text (UTF-8, or Windows-1257 when it is not
// UTF-8); empty when there is no such file.
QString ConsentHeaderText(const QString& path);

// The patient's consent to an operation on A4 portrait: the practice's
// header and logo, the patient, diagnosis and operation, the explanation
// with room to write, the consent and the two signatures.
class TqrConsent : public QrReport {
public:
    TqrConsent();

    QrBand* bndPageHeader = nullptr;
    QrBand* bndTitle = nullptr;
    QrBand* bndConsent = nullptr;
    QrBand* bndSignatures = nullptr;
    QrMemo* qrmHeader = nullptr;
    QrImage* qriLogo = nullptr;
    QrLabel* qrlDateLine = nullptr;
    QrLabel* qrlDiagnosis = nullptr;
    QrLabel* qrlOperation = nullptr;
    QrMemo* qrmConsent = nullptr;
};

void FillConsent(TqrConsent& form, const TConsentValues& values);

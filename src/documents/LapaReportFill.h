#pragma once

#include "core/print/repfunkc.h"
#include "documents/LapaRules.h"

#include <QDate>
#include <QString>

class TqrLapa;

// What a printed sick-leave sheet carries from its dialog; the patient and
// the doctor come from the patient's row and the options.
struct TLapaPrint {
    TLapaType Type = TLapaType::A;
    bool Continuation = false;
    QString TurpType;
    QString TurpNr;
    QString RegNr;
    QDate Issued;
    int Cause = LapaOtherCause;
    QString ChildName;
    QString ChildSocsec;
    QDate FirstDay;
    bool HasFirstDay = true;
    QDate From;
    bool HasFrom = true;
    QDate Until;
    bool HasUntil = true;
    int Future = 0; // 0 must start work, 1 incapacity continues, 2 will be extended
    QString Notes;
    bool Blank = false; // onto the pre-printed blank: the values only
};

// Fills sheet A or B; the places a sheet does not have are skipped. For the
// blank the form's own texts, rules and frames are taken off.
void FillLapaReport(TqrLapa& form, const PatientFieldReader& patient, TLapaPrint sheet);

// The practice as the sheets print it: name, address and institution code.
QString LapaPracticeText(const QString& name, const QString& address, const QString& code);

#pragma once

#include <QDate>
#include <QString>

class LayoutIni;
class TqrBlanka;

// What the bill of one payment prints on the practice's receipt blank.
struct TBillValues {
    QString PracticeName;
    QString PracticeAddress;
    QString DoctorCode;     // the doctor's personal code
    QString PatientName;    // first name and surname
    QString PatientAddress; // the patient's address line
    QString PatientCode;    // the patient's personal code
    QString Service;
    QString Paid; // the amount paid in the currency format
    QDate Today;
};

// Where the bill goes on the paper: the options' offsets in millimetres
// (the same "Top1" and "Left1" as the prescription's).
struct TBillPlacement {
    int Top = 0;
    int Left = 0;
};

// The bill's area: the margins follow the offsets (the bottom is 190 mm
// less the top, the right 80 mm less the left) and the band is 400 screen
// pixels high. Each field the layout places becomes a label; a section the
// layout lacks, or does not place, is left out and the rest print.
void FillBill(TqrBlanka& form, const LayoutIni& layout, const TBillPlacement& placement, const TBillValues& values);

namespace AccountingBillTexts {
extern const QString LayoutFile; // "kviits.plg" in the plugins folder
extern const QString Missing;    // "Nevar atrast kvīts pluginu."
} // namespace AccountingBillTexts

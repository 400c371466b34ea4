#pragma once

#include "core/print/repfunkc.h"

#include <QList>
#include <QString>

class QWidget;
struct TTalonForm;

// The outpatient coupon, form 024/u, on plain A5: the form's own texts,
// rules and boxes, and the coupon's values one character per box. One
// title band holds the whole form.
class TqrSKTalons : public TDocumentReport {
public:
    TqrSKTalons();

    QrBand* bndTitle = nullptr;

    // A line field or other single label of the form, by name.
    QrLabel* Field(const char* name) const;
    // The boxes of one group ("qrbPatPk": qrbPatPk1 ... qrbPatPk11), left
    // to right.
    QList<QrLabel*> Boxes(const char* group) const;

    // The pairs of the codes section, in the order they are filled: down
    // the first column, then down the second, and so on.
    static constexpr int CodePairs = 25;
};

// What the coupon prints besides the dialog's values.
struct TTalonPrintSources {
    QString PatientFirst;
    QString PatientLast;
    QString PatientSocsec;
    QString PatientSex;
    QString PatientAddrcode;
    QString PatientAddress; // the address line of the patient
    QString DoctorSocsec;   // the options' doctor
    QString DoctorSpecCode;
    QString InstitutionCode;
};
// The patient and the options as they stand.
TTalonPrintSources CurrentTalonPrintSources(const PatientFieldReader& patient);

// Fills every field of the form in the order of the form.
void FillTalonReport(TqrSKTalons& form, const TTalonForm& talon, const TTalonPrintSources& sources);

// Prints the coupon (after the printer set-up) or previews it; false when
// the set-up was cancelled.
bool PrintTalon(bool print, QWidget* owner, const PatientFieldReader& patient, const TTalonForm& talon);

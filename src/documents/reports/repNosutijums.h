#pragma once

#include "core/print/repfunkc.h"

// The referral to a consultation or to auxiliary diagnostics, form 028/u,
// A5 portrait: the title band with the practice header, the form's number
// and the patient block; the reason's continuation in a band of its own so
// that it grows; then the doctor's block and the places left for the
// consultant's conclusion. A page after the first (a long reason) starts
// with the patient's name and personal code.
class TqrNosutijums : public TDocumentReport {
public:
    TqrNosutijums();

    QrBand* bndTitle = nullptr;
    QrBand* bndMotive = nullptr;
    QrBand* bndDoctor = nullptr;
    QrBand* bndContinuation = nullptr; // the page header of pages after the first

    QrLabel* qrlName = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlNextName = nullptr; // the patient again on a continuation page
    QrLabel* qrlNextSocsec = nullptr;
    QrLabel* qrlInsurance = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrLabel* qrlDiagnosis = nullptr;
    QrLabel* qrlWhere = nullptr;
    QrLabel* qrlMotive = nullptr;  // the reason's first line, beside its caption
    QrMemo* qrmMotive = nullptr;   // the rest of the reason, full width
    QrLabel* qrlDocSpec = nullptr; // the doctor's speciality, in the place of "Ārsts"
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlDocSocsec = nullptr;
};

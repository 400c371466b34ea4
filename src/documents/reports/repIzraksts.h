#pragma once

#include "core/print/repfunkc.h"

// The discharge extract, form 027/u, A5 portrait: the title band with the
// practice header, the form's number, the addressee's memo; the patient and
// the dates; then the diagnosis, the history and the instructions, each
// caption with its memo in a band of its own so that it grows; the page
// footer with the doctor and the date.
class TqrIzraksts : public TDocumentReport {
public:
    TqrIzraksts();

    QrMemo* qrmOffice = nullptr;
    QrLabel* qrlName = nullptr;
    QrLabel* qrlNextName = nullptr; // the patient again on a page after the first
    QrLabel* qrlNextSocsec = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrLabel* qrlWork = nullptr;
    QrLabel* qrlSaslimshana = nullptr;
    QrLabel* qrlStacNosuut = nullptr;
    QrLabel* qrlStacIest = nullptr;
    QrLabel* qrlStacIzst = nullptr;
    QrMemo* qrmDiagnosis = nullptr;
    QrMemo* qrmDescription = nullptr;
    QrMemo* qrmInstruction = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlDocSocsec = nullptr;
    QrLabel* qrlDate = nullptr;
};

#pragma once

#include "core/print/repfunkc.h"

// The sick certificate for school or kindergarten, form 095/u, A5 portrait:
// the title band with the header, the title and the patient; the diagnosis
// and the infectious contact, each with a memo that takes what its line
// beside the caption does not hold; the release from lessons; the page
// footer with the doctor.
class TqrSlimIzzina : public TDocumentReport {
public:
    TqrSlimIzzina();

    QrLabel* qrlHeaderName = nullptr; // filled as the certificates fill it
    QrMemo* qrmHeaderAddress = nullptr;
    QrLabel* qrlIssued = nullptr;
    QrLabel* qrlKam1 = nullptr;
    QrLabel* qrlKam2 = nullptr;
    QrLabel* qrlName = nullptr;
    QrLabel* qrlNextName = nullptr; // the patient again on a page after the first
    QrLabel* qrlNextSocsec = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlBirth = nullptr;
    QrLabel* qrlDiag = nullptr;
    QrMemo* qrmDiag = nullptr;
    QrLabel* qrlKontakts = nullptr;
    QrMemo* qrmKontakts = nullptr;
    QrLabel* qrlFrom = nullptr;
    QrLabel* qrlTill = nullptr;
    QrLabel* qrlDocSpec = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlDocSocsec = nullptr;
};

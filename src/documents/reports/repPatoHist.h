#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The pathohistology referral, form 014/u, A4 portrait on one page-high
// band: the doctor's upper half (the practice header, the sending time, the
// patient, the material, the clinical data over five ruled lines and the
// diagnosis over two), and the laboratory's lower half, ruled and left empty.
class TqrPatoHist : public TDocumentReport {
public:
    TqrPatoHist();

    QrLabel* qrlSent = nullptr;
    QrLabel* qrlNodala = nullptr;
    QrLabel* qrlName = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlSex = nullptr;
    QrLabel* qrlAge = nullptr;
    QrLabel* qrlOpDate = nullptr;
    QrLabel* qrlCount = nullptr;
    std::array<QrLabel*, 5> qrlDati{};      // the first beside its caption
    std::array<QrLabel*, 2> qrlDiagnosis{}; // likewise
    QrLabel* qrlDocLast = nullptr;
    QrLabel* qrlDocSocsec = nullptr;
};

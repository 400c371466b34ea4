#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The smear referral, form 218/u, A5 portrait: the practice header and the
// form's number, the title with the smear's number, the date, the patient
// and the sender, and the ruled table of the eight examinations with a
// result column for the cervix and one for the urethra, left for the
// laboratory.
class TqrUztriepe : public TDocumentReport {
public:
    TqrUztriepe();

    QrLabel* qrlTitle = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlName = nullptr;
    QrLabel* qrlSender = nullptr;
    std::array<QrLabel*, 8> qrlExamination{}; // the names, underlined when requested
};

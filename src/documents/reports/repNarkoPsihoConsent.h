#pragma once

#include "core/print/repfunkc.h"

// The data subject's consent to the register enquiry (annex 9 of the health
// minister's order), A5 portrait: the title, the consent paragraph in a
// memo that grows, the date of printing and the signature line.
class TqrNarkoPsihoConsent : public TDocumentReport {
public:
    TqrNarkoPsihoConsent();

    QrMemo* qrmConsent = nullptr;
    QrLabel* qrlDate = nullptr;
};

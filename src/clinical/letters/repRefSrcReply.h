#pragma once

#include "core/print/repfunkc.h"

// The reply letter to a patient's reference source, A4 portrait: the
// source's postal address where a window envelope shows it, then the
// subject and the letter.
class TqrRefSrcReply : public QrReport {
public:
    TqrRefSrcReply();

    QrBand* bndTitle = nullptr;
    QrBand* bndDetail = nullptr;
    QrMemo* qrmAddress = nullptr;
    QrLabel* qrlSubject = nullptr;
    QrMemo* qrmLetter = nullptr;
};

// Where the address goes and how tall the title is, in the report's screen
// units (the "\Print" settings RefSrcAddressX, RefSrcAddressY, RefSrcTitleY).
struct RefSrcReplyPlacement {
    int AddressX = 0;
    int AddressY = 0;
    int TitleY = 80;
};

struct RefSrcReplyTexts {
    QString Address;
    QString Subject;
    QString Letter;
};

void FillRefSrcReply(TqrRefSrcReply& form, const RefSrcReplyPlacement& placement, const RefSrcReplyTexts& texts);

#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The referral to the state commission of health and working-ability
// experts, form 088/u, A4 portrait: the title band with the practice header,
// the title and items 1 to 6; then items 7 to 20, each long text with its
// first line beside the caption and a memo below for the rest, in bands of
// their own; a page after the first starts with the patient; the footer line.
class TqrDEAK : public TDocumentReport {
public:
    TqrDEAK();

    // The texts that run on, in the order of the form: 7, 9, 10.1, 10.2,
    // 13, 14, 15, 16, 17.1, 17.2 (complications), 17.2 (secondary diagnosis).
    static constexpr int LongItems = 11;
    struct LongItem {
        QrLabel* Line = nullptr;
        QrMemo* More = nullptr;
    };

    QrLabel* qrlName = nullptr;
    QrLabel* qrlNextName = nullptr; // the patient again on a page after the first
    QrLabel* qrlNextSocsec = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrLabel* qrlWork = nullptr;
    QrLabel* qrlOccupation = nullptr;
    QrLabel* qrlGrupa = nullptr;
    QrLabel* qrlDays = nullptr;
    QrLabel* qrlNespeja = nullptr;
    QrMemo* qrmPamats = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlDoctor = nullptr;
    std::array<LongItem, LongItems> Items;
};

#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The medical certificate, form 086/u-99, A4 portrait: the title band with
// the header, the title, the day of printing and items 1 to 6; items 7 to
// 12, each in a band of its own with its lines beside the caption and a
// memo below for the rest; the signature band.
class TqrMedIzzina : public TDocumentReport {
public:
    TqrMedIzzina();

    // The items whose text may run on: 7 Slimibas, 8 Dati, 9 Konsult,
    // 10 Lab, 11 Potes, 12 Sledziens.
    static constexpr int LongItems = 6;
    struct LongItem {
        QrLabel* Line1 = nullptr;
        QrLabel* Line2 = nullptr; // only where the caption has two lines
        QrMemo* More = nullptr;
    };

    QrLabel* qrlHeaderName = nullptr;
    QrMemo* qrmHeaderAddress = nullptr;
    QrLabel* qrlIssued = nullptr;
    QrLabel* qrlKam1 = nullptr;
    QrLabel* qrlKam2 = nullptr;
    QrLabel* qrlName = nullptr;
    QrLabel* qrlNextName = nullptr; // the patient again on a page after the first
    QrLabel* qrlNextSocsec = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlSex = nullptr;
    QrLabel* qrlBirth = nullptr;
    QrLabel* qrlAddress = nullptr;
    std::array<LongItem, LongItems> Items;
    QrLabel* qrlDocSpec = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlDocSocsec = nullptr;
};

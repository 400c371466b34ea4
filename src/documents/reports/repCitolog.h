#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The cytology referral, form 203/u, on one A4 landscape sheet: the left
// half is the referral the doctor fills, the right half the laboratory's
// result sheet with the patient's lines filled and the rest printed for the
// laboratory to mark by hand. A place given more text than its room moves
// what follows it down, so that nothing is cut.
class TqrCitolog : public TDocumentReport {
public:
    TqrCitolog();

    // the referral
    QrLabel* qrlName = nullptr;
    QrLabel* qrlAge = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrLabel* qrlTitle = nullptr;
    QrLabel* qrlReferral = nullptr;
    QrLabel* qrlPreparation = nullptr;
    QrLabel* qrlMaterial = nullptr;     // the first line, beside its caption
    QrLabel* qrlMaterialMore = nullptr; // the rest, full width
    QrLabel* qrlRiskGroups = nullptr;   // a line per risk group
    std::array<QrLabel*, 2> qrlAnamnesis{};
    QrMemo* qrmAnamnesisMore = nullptr; // what the two lines do not hold
    std::array<QrLabel*, 2> qrlDiagnosis{};
    QrMemo* qrmDiagnosisMore = nullptr;
    QrLabel* qrlLastMen = nullptr;
    QrLabel* qrlCycle = nullptr;
    QrLabel* qrlCycleDisorders = nullptr;
    QrLabel* qrlMenopause = nullptr;
    QrLabel* qrlLeftBreast = nullptr;
    QrLabel* qrlRightBreast = nullptr;
    QrLabel* qrlPrevious = nullptr;       // the caption with the previous number
    QrLabel* qrlPreviousResult = nullptr; // its date and result
    QrLabel* qrlAuthor = nullptr;

    // the result sheet
    QrLabel* qrlPracticeName2 = nullptr;
    QrMemo* qrmPracticeAddress2 = nullptr;
    QrLabel* qrlName2 = nullptr;
    QrLabel* qrlAge2 = nullptr;
    QrLabel* qrlSocsec2 = nullptr;
    QrLabel* qrlNumber2 = nullptr;
    QrLabel* qrlDate2 = nullptr;
    QrLabel* qrlAddress2 = nullptr;

    // the patient again on a second page (the longest texts)
    QrLabel* qrlNextName = nullptr;
    QrLabel* qrlNextSocsec = nullptr;
};

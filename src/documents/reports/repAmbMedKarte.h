#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The outpatient medical card, form 025/u: its front page (the practice
// header, the personal code one digit per box, the patient, the places of
// the dispensary care) and, on A4 portrait, below it the warning marks
// ("SIGNĀLATZĪMES"); on A5 landscape the front page alone.
class TqrAmbMedKarte : public TDocumentReport {
public:
    TqrAmbMedKarte();

    // A5 landscape with the front page only, or A4 portrait with both.
    void SetA5(bool a5);

    QrBand* bndFront = nullptr;
    QrBand* bndMarks = nullptr;

    std::array<QrLabel*, 11> qrlSocsec{};
    QrLabel* qrlInvAplieciba = nullptr;
    QrLabel* qrlLast = nullptr;
    QrLabel* qrlFirst = nullptr;
    QrLabel* qrlBirthYear = nullptr;
    QrLabel* qrlPhone = nullptr;
    QrLabel* qrlBphone = nullptr;
    QrLabel* qrlMobphone = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrLabel* qrlEmp = nullptr;

    QrLabel* qrlAsinsGrupa = nullptr;
    QrLabel* qrlAlergija = nullptr;
    QrLabel* qrlRTips = nullptr;
    std::array<QrLabel*, 2> qrlAsinsParliesh{};
    std::array<QrLabel*, 2> qrlPotes{};
    QrLabel* qrlReakcija = nullptr;
    std::array<QrLabel*, 2> qrlKirurgiski{};
    QrLabel* qrlDiabets = nullptr;
    std::array<QrLabel*, 2> qrlISlimibas{};
};

#pragma once

#include "core/print/repfunkc.h"

#include <array>
#include <span>

struct TFormPlace;

// What the two sick-leave sheets share: the places the filler writes, found
// by name on the form; a place the sheet does not have stays null.
class TqrLapa : public TDocumentReport {
public:
    static constexpr int CodeBoxes = 11;
    static constexpr int CauseCount = 12;

    QrLabel* qrlPirmreizeja = nullptr; // form text, underlined when chosen
    QrLabel* qrlTurpinajums = nullptr; // form text, underlined when chosen
    QrLabel* qrlLapasNr = nullptr;     // type and number of the sheet continued
    QrLabel* qrlRegNr = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlDocRegNr = nullptr;
    QrLabel* qrlPractice1 = nullptr; // the practice text over two lines
    QrLabel* qrlPractice2 = nullptr;
    QrLabel* qrlIzsniegta = nullptr;
    QrLabel* qrlPatient = nullptr;
    QrLabel* qrlMale = nullptr;
    QrLabel* qrlFemale = nullptr;
    std::array<QrLabel*, CodeBoxes> qrlSocsec{};
    QrLabel* qrlWorkplace = nullptr;             // sheet A
    QrLabel* qrlAddress = nullptr;               // sheet B
    std::array<QrLabel*, CauseCount> qrlCause{}; // sheet A has no 5 to 8
    QrLabel* qrlChild = nullptr;                 // sheet B
    std::array<QrLabel*, CodeBoxes> qrlChildSocsec{};
    QrLabel* qrlFrom = nullptr;
    QrLabel* qrlUntil = nullptr;
    QrLabel* qrlWorkStart = nullptr;
    QrLabel* qrlContinues = nullptr;
    QrLabel* qrlFirstDay = nullptr; // sheet B
    QrLabel* qrlDocSign = nullptr;
    QrLabel* qrlNotes1 = nullptr; // sheet B, printed with the whole sheet only
    QrLabel* qrlNotes2 = nullptr;

protected:
    // Builds the sheet's one title band from its table and finds its places.
    void Build(double bandHeight, std::span<const TFormPlace> places);
};

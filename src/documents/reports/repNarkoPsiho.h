#pragma once

#include "core/print/repfunkc.h"

#include <array>

// The request for a certificate from the state register of narcology
// patients or of mental disorders (annex 2 of the health minister's order),
// A5 portrait: the register underlined, the requesting institution with its
// code one digit per box, the kind of requester ticked, the ground, and the
// person with the personal code one digit per box, the sex and the address.
class TqrNarkoPsiho : public TDocumentReport {
public:
    TqrNarkoPsiho();

    std::array<QrLabel*, 2> qrlRegister{};     // the two register lines
    std::array<QrLabel*, 2> qrlIestade{};      // the practice name over two lines
    std::array<QrLabel*, 9> qrlIestadesKods{}; // the institution code
    std::array<QrLabel*, 3> qrlRequester{};    // the requester's boxes
    std::array<QrLabel*, 2> qrlGround{};
    QrLabel* qrlName = nullptr;
    std::array<QrLabel*, 11> qrlSocsec{};
    QrLabel* qrlSex = nullptr;
    std::array<QrLabel*, 2> qrlAddress{};
    QrLabel* qrlDate = nullptr;
};

#pragma once

#include "documents/reports/repLapa.h"

// Sick-leave sheet A, for the employer: A5 portrait, one title band with the
// whole sheet. "&Drukāt blankā" prints only its values (PrepareBlankPrint).
class TqrLapaA : public TqrLapa {
public:
    TqrLapaA();
};

#pragma once

#include "documents/reports/repLapa.h"

// Sick-leave sheet B, for the state social insurance agency: A4 portrait, one
// title band with the whole sheet; its lower part holds the employer's and
// the self-employed person's declarations, left empty.
class TqrLapaB : public TqrLapa {
public:
    TqrLapaB();
};

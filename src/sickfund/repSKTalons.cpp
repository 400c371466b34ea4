#include "sickfund/repSKTalons.h"

#include "sickfund/dialogSKTalons.h"

bool PrintTalon(bool, QWidget*, const TTalonForm&)
{
    return false;
}

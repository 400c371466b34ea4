#pragma once

#include "core/print/repfunkc.h"

class QWidget;
struct TTalonForm;

// Prints the outpatient coupon (after the printer set-up) or previews it,
// filled from the dialog's values, the current patient and the doctor's
// settings. False when the set-up was cancelled.
bool PrintTalon(bool print, QWidget* owner, const TTalonForm& talon);

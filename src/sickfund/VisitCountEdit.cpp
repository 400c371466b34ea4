#include "sickfund/VisitCountEdit.h"

#include <algorithm>

TVisitCountEdit::TVisitCountEdit(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, MaximumTyped);
}

void TVisitCountEdit::stepBy(int steps)
{
    // A typed count above the arrows' range steps down into it, never
    // further up.
    const int stepped = std::clamp(value() + steps * singleStep(), minimum(), MaximumStepped);
    if (steps > 0 && stepped < value())
        return;
    setValue(stepped);
    selectAll();
}

QAbstractSpinBox::StepEnabled TVisitCountEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < MaximumStepped)
        enabled |= StepUpEnabled;
    if (value() > minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

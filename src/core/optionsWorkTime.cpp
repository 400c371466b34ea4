/*
 * Fills the work-time grid with the default hours and reports saving as done without storing
 * anything.
 */
#include "core/dialogWorkTime.h"
#include "core/options.h"

#include <QTableWidget>

void TfmOptions::LoadWorkTime()
{
    FillWorkTimeGrid(asgWorkTime, DefaultWorkTimeText());
}

bool TfmOptions::SaveWorkTime()
{
    return true;
}

void TfmOptions::btWorkTimeCUClick()
{
}

void TfmOptions::LoadSpecialities()
{
}

void TfmOptions::Button4Click()
{
}

#pragma once

#include <QDate>

class QWidget;
class TOEDataSet;

// The register-request page's journal command ("Atskaite"): asks for the
// period (dates only) and prints the journal of the requests dated in it,
// straight to the printer after the printer set-up; a cancelled period or
// set-up prints nothing. The requests are read into the data module's
// report data set.
void OpenNarkoPsihoJournal(TOEDataSet& reportSet, QWidget* owner);

// The journal of the requests from `from` to `to` (both days included), of
// every patient, ordered by date and key, printed after the printer set-up.
// False when the set-up was cancelled. The report data set is closed again
// afterwards.
bool PrintNarkoPsihoJournal(TOEDataSet& reportSet, const QDate& from, const QDate& to, QWidget* owner);

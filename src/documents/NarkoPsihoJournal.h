#pragma once

#include <QDate>

class QWidget;

// The register-request page's journal command ("Atskaite"): asks for the
// period (dates only) and prints the journal of the requests dated in it,
// straight to the printer after the printer set-up; a cancelled period or
// set-up prints nothing.
void OpenNarkoPsihoJournal(QWidget* owner);

// The journal of the requests from `from` to `to` (both days included), of
// every patient, ordered by date and key, printed after the printer set-up.
// False when the set-up was cancelled.
bool PrintNarkoPsihoJournal(const QDate& from, const QDate& to, QWidget* owner);

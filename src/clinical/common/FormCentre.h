#pragma once

class QWidget;

// Puts a form not yet shown in the middle of its owner's window (or of the
// screen when it has none), where it opens unless a stored placement says
// otherwise.
void CentreOnOwner(QWidget* form);

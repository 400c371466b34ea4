#pragma once

class TDM1;

// Registers the runner of every document dialog of the program with the
// data module's openers: each creates its dialog on the module (IsNew as
// asked) over the active window, runs it modally and returns its result.
void RegisterDocumentDialogs(TDM1& module);

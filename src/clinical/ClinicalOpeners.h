#pragma once

class TDM1;

// Gives the data module the clinical dialogs it opens itself: the laboratory
// order that an insert on the laboratory page starts, on the module's
// practice database, for its current patient.
void RegisterClinicalOpeners(TDM1& module);

/*
 * Defines the two messages for a patient deleted elsewhere.
 */
#include "core/data/PatientDeleted.h"

const char* const PatientDeletedSaveText = "Ierakstu nevar saglabāt: pacientu ir izdzēsis cits lietotājs.";
const char* const PatientDeletedText = "Pacientu ir izdzēsis cits lietotājs.";

#pragma once

#include "documents/recordprint/RecordSection.h"

class QWidget;
class TDM1;

// What the user chose to print of the current patient's record.
struct TRecordPrintChoice {
    bool PatientName = true;
    bool Patient = false;
    bool Info = false;
    bool Insurance = false;
    bool Checkup = false;
    bool KonsultSleedz = false;
    bool Surgery = false;
    bool SurgeryRep = false;
    bool Account = false;
    bool Potes = false;
    bool Laboratory = false;
    bool DNL = false;
    bool Nosutijums = false;
    bool Izraksts = false;
    bool History = false;
    TRecordDateFilter Period;
    bool A5 = false;
    // Where the first section starts: 0 at the top, 1 to 3 that many
    // quarters of the sheet down.
    int StartPos = 0;
};

// The space left empty above the first section: quarters of the printed
// page's height (A4 portrait 297 mm, A5 landscape 148 mm).
double RecordStartHeightMm(bool a5, int startPos);

// Prints (after the printer set-up; false when it was cancelled) or
// previews the chosen sections of the current patient's record one after
// another on A4 portrait or A5 landscape paper. Sections without rows are
// left out. The sections are read through the module's report data sets.
bool PrintPatientRecord(TDM1& module, bool print, const TRecordPrintChoice& choice, QWidget* owner);

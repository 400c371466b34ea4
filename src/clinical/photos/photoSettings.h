#pragma once

#include <QString>

class TOEDataSet;

// The photo settings of the current user, as the options form holds them;
// their defaults while no options form exists.
int PhotoJpegQuality();
int PhotoPrintRate();
int PhotoViewPercentage();
// The photo folder; stored photo paths are looked for on its volume.
QString PhotoImageDir();

// The first and last name of the patient list's current patient; empty
// without a patient.
QString CurrentPatientFirst(const TOEDataSet& patients);
QString CurrentPatientLast(const TOEDataSet& patients);

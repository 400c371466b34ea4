#pragma once

#include <QString>

// The photo settings of the current user, as the options form holds them;
// their defaults while no options form exists.
int PhotoJpegQuality();
int PhotoPrintRate();
int PhotoViewPercentage();
// The photo folder; stored photo paths are looked for on its volume.
QString PhotoImageDir();

// The current patient's first and last name; empty without a patient.
QString CurrentPatientFirst();
QString CurrentPatientLast();

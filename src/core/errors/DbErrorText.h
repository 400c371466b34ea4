#pragma once

#include <QString>

class EODBC;

// Texts of the application's database-error handler.

// The message shown for a unique or primary-key violation.
inline const QString DuplicateRecordsText = QStringLiteral("Ieraksti dublējas");

// The driver's message without its source names: everything up to and
// including the first "]" goes, then up to and including the next one; the
// rest is trimmed. A message without "]" stays whole.
QString DriverMessageCore(const QString& message);

// "Datubāzes kļūda: "<text>"" + line break + "Vai vēlaties pārlādēt datus?"
QString ReloadQuestionText(const QString& driverMessage);
// The same for an error of the data layer: a common cause (busy, disk
// full, read-only ...) in our words, anything else in the driver's.
QString ReloadQuestionText(const EODBC& error);

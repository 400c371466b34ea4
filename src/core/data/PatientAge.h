#pragma once

#include <QDate>
#include <QString>

// The patient's age in whole years on the reference day (today when none is
// given); empty without a birth date or on the empty date 31.12.1899.
QString PatientAgeText(const QDate& birth, const QDate& reference = QDate());

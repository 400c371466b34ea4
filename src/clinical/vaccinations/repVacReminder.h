#pragma once

#include "core/print/repfunkc.h"

#include <QDate>
#include <QStringList>

// The reminder letters of the vaccination reminder, A5 portrait, one letter
// a page: the practice header, the patient's number, name and personal code,
// the vaccinations due and the doctor's request to come.
class TqrVacReminder : public TDocumentReport {
public:
    TqrVacReminder();

    // One item per patient: number, name and surname, personal code and
    // vaccinations, each followed by the character 16.
    QrBand* qrsbMain = nullptr;
    QrBand* bndClosing = nullptr;

    QrLabel* qrlNumber = nullptr;
    QrLabel* qrlName = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrMemo* qrmVaccinations = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlDate = nullptr;
};

// The field separator of the letter items.
inline constexpr char16_t VacReminderFieldEnd = 16;
// An item of the letters band from the four cells of a reminder grid row.
QString VacReminderItem(const QStringList& cells);
// The doctor and the date under every letter.
void FillVacReminderClosing(TqrVacReminder& form, const QDate& today);

/*
 * Reads and writes the vaccination reminder's per-user settings through MyRegistry, in a section
 * named after CurrentUser, storing dates as day counts from DayZero. It also decides when the
 * reminder is due again. Read, Write and VaccinationReminderDueNow each open the section
 * themselves, so they need no set order of calls.
 */
#include "clinical/vaccinations/VaccinationSettings.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"

namespace VaccinationSettingKeys {

const QString NextCheck = QStringLiteral("NextCheck");
const QString From = QStringLiteral("From");
const QString Till = QStringLiteral("Till");
const QString Reize = QStringLiteral("Reize");
const QString Tips = QStringLiteral("Tips");
// Day numbers count from here: DayZero itself is 0, and the day after it is 1.
const QDate DayZero(1899, 12, 30);
constexpr int RemindAfterDays = 15;

} // namespace VaccinationSettingKeys

QString VaccinationSection()
{
    return QStringLiteral("Users\\") + CurrentUser + QStringLiteral("\\Vaccination");
}

// QDate::daysTo returns a 64-bit count, narrowed here to int.
int DayNumber(const QDate& date)
{
    return int(VaccinationSettingKeys::DayZero.daysTo(date));
}

QDate DateOfDayNumber(int day)
{
    return VaccinationSettingKeys::DayZero.addDays(day);
}

TVaccinationSettings TVaccinationSettings::Read(const QDate& today)
{
    MyRegistry registry;
    registry.OpenSection(VaccinationSection());
    TVaccinationSettings s;
    s.NextCheck = registry.ReadInteger(VaccinationSettingKeys::NextCheck, 0);
    // A missing From or Till defaults to today's number, so that date comes back as today.
    s.From = DateOfDayNumber(registry.ReadInteger(VaccinationSettingKeys::From, DayNumber(today)));
    s.Till = DateOfDayNumber(registry.ReadInteger(VaccinationSettingKeys::Till, DayNumber(today)));
    s.Reize = registry.ReadInteger(VaccinationSettingKeys::Reize, 0);
    s.Tips = registry.ReadInteger(VaccinationSettingKeys::Tips, 0);
    return s;
}

void TVaccinationSettings::Write(bool withNextCheck) const
{
    MyRegistry registry;
    registry.OpenSection(VaccinationSection());
    // Leaving NextCheck out keeps the stored reminder day when the user neither ticked the box nor
    // searched.
    if (withNextCheck)
        registry.WriteInteger(VaccinationSettingKeys::NextCheck, NextCheck);
    registry.WriteInteger(VaccinationSettingKeys::From, DayNumber(From));
    registry.WriteInteger(VaccinationSettingKeys::Till, DayNumber(Till));
    registry.WriteInteger(VaccinationSettingKeys::Reize, Reize);
    registry.WriteInteger(VaccinationSettingKeys::Tips, Tips);
}

bool VaccinationReminderDue(int nextCheck, const QDate& today)
{
    // 0 means no reminder. A NextCheck equal to today is not due yet: ticked on day N stores N+15,
    // so the reminder is due from day N+16.
    return nextCheck != 0 && nextCheck < DayNumber(today);
}

bool VaccinationReminderDueNow(const QDate& today)
{
    MyRegistry registry;
    registry.OpenSection(VaccinationSection());
    return VaccinationReminderDue(registry.ReadInteger(VaccinationSettingKeys::NextCheck, 0), today);
}

int NextCheckAfterReminder(const QDate& today)
{
    return DayNumber(today) + VaccinationSettingKeys::RemindAfterDays;
}

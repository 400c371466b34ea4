#pragma once

#include "core/options/UserSettings.h"

#include <QList>

class THdbc;

// What the settings store holds as far as this workstation knows: read at
// login, brought up to date by every write. The options form's OK writes
// only what differs from it, so that another workstation of the same user
// keeps what it saved meanwhile.
struct TStoredSettings {
    OptionValues values;
    QList<CalendarUserRow> calendarUsers;
};
TStoredSettings& StoredUserSettings();

// The user's settings as the login reads them: the stored values, each as
// its control in the options form would hold it, the speciality list of the
// reference database (none without one; "Nevar ielasīt specialitātes" when it
// cannot be read, the stored choice kept) and the colleague calendars.
// Records what was read as stored.
TUserSettings ReadLoginSettings(const QString& user, THdbc* referenceDb);

// The display settings of the current value applied to the running program:
// the short date format at once, and the notice to the views that follow
// the settings.
void ApplyUserSettings();

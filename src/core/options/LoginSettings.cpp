/*
 * Reads a user's settings at login and applies the display settings. The stored values are read,
 * then the reference database's specialities and the colleague calendars are attached. Each value
 * is fitted to what its options-form control can hold, and the result is recorded as stored, so
 * later writes compare against it. Applying sets the short date format first and then emits the
 * settings notice.
 */
#include "core/options/LoginSettings.h"

#include "core/common/FunkcLists.h"
#include "core/options/SettingsNotice.h"
#include "core/options/ShortDateFormat.h"
#include "core/options/optionsCalendarUsers.h"
#include "platform/db/EODBC.h"
#include "platform/widgets/AppMessageBox.h"

namespace {

// Without a reference database the list is empty. A read error shows the message and also yields
// an empty list, so fitToControls leaves the stored choice alone.
QList<DocSpeciality> readSpecialities(THdbc* referenceDb)
{
    if (!referenceDb)
        return {};
    try {
        return ReadSpecialities(referenceDb);
    } catch (const EODBC&) {
        AppMessageBox::error(SpecialitiesErrorMessage(), nullptr);
        return {};
    }
}

// A stored value as the form's control would hold it; the speciality list
// holds a choice only once it is filled, and keeps the stored one until then.
void fitToControls(TUserSettings& settings)
{
    for (const OptionSetting& s : OptionSettings())
        settings.Set(s.section, s.key, FitToCapacity(s, settings.Value(s.section, s.key)));
    // With no specialities the Spec index stays as stored rather than being fitted to an empty
    // list.
    const int specialities = int(settings.DocSpecialities().size());
    if (specialities > 0) {
        const QString section = QStringLiteral("\\Info");
        const QString key = QStringLiteral("Spec");
        settings.Set(section, key, FitToChoices(settings.Value(section, key).toInt(), specialities));
    }
}

} // namespace

TStoredSettings& StoredUserSettings()
{
    static TStoredSettings stored;
    return stored;
}

TUserSettings ReadLoginSettings(const QString& user, THdbc* referenceDb)
{
    TUserSettings settings = ReadUserSettings(user);
    settings.SetDocSpecialities(readSpecialities(referenceDb));
    settings.SetCalendarUsers(ReadCalendarUserSections(user));
    fitToControls(settings);
    StoredUserSettings() = {settings.Values(), settings.CalendarUsers()};
    return settings;
}

void ApplyUserSettings()
{
    SetShortDateFormatFromListText(UserSettings().DateFormatListText());
    emit SettingsNotice().applied();
}

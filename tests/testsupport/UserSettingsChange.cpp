/*
 * Test helpers that change the logged-in user's settings: they copy the current settings, apply a
 * change, and store the result with SetUserSettings. The reset stores defaults and also clears
 * StoredUserSettings.
 */
#include "testsupport/UserSettingsChange.h"

#include "core/options/LoginSettings.h"

namespace TestSupport {

void setUserSetting(const QString& section, const QString& key, const QVariant& value)
{
    changeUserSettings([&](TUserSettings& settings) { settings.Set(section, key, value); });
}

void changeUserSettings(const std::function<void(TUserSettings&)>& change)
{
    TUserSettings settings = UserSettings();
    change(settings);
    SetUserSettings(settings);
}

void resetUserSettings()
{
    SetUserSettings(TUserSettings());
    StoredUserSettings() = {};
}

} // namespace TestSupport

#pragma once

#include "core/options/UserSettings.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace TestSupport {

// The logged-in user's settings with one value changed, as the options
// form's OK would leave them.
void setUserSetting(const QString& section, const QString& key, const QVariant& value);
// The logged-in user's settings after a change made on a copy of them.
void changeUserSettings(const std::function<void(TUserSettings&)>& change);
// The settings of a user who never saved an option: the table's defaults.
void resetUserSettings();

} // namespace TestSupport

/*
 * Holds one user's settings as a map keyed by section and key, built from the OptionSettings
 * table, with the speciality list and colleague calendars alongside. Each value is kept in its
 * table kind (integer, bool or text). A process-wide current value serves UserSettings and is
 * replaced by SetUserSettings. ReadUserSettings fills the map from the registry under the user's
 * section. WriteChangedUserSettings writes back only the entries that differ from a caller-held
 * record and updates that record.
 */
#include "core/options/UserSettings.h"

#include "core/common/MyRegistry.h"
#include "platform/db/EDataMisuse.h"
#include "platform/text/LatvianLocale.h"

#include <QLocale>

namespace {

using K = OptionSetting::Kind;

// Speciality codes for which IsFamilyDoctor is true.
const QStringList FamilyDoctorCodes = {QStringLiteral("P02"), QStringLiteral("P021"), QStringLiteral("P027")};

TUserSettings& current()
{
    static TUserSettings settings;
    return settings;
}

// Gives each setting one value type whatever the caller passed; for example, the text "5" for an
// Integer setting becomes the int 5.
QVariant inKind(K kind, const QVariant& value)
{
    switch (kind) {
    case K::Integer:
        return value.toInt();
    case K::Bool:
        return value.toBool();
    case K::Text:
        break;
    }
    return value.toString();
}

QVariant readSetting(MyRegistry& reg, const OptionSetting& s)
{
    switch (s.kind) {
    case K::Integer:
        return reg.ReadInteger(s.key, s.defaultValue.toInt());
    case K::Bool:
        return reg.ReadBool(s.key, s.defaultValue.toBool());
    case K::Text:
        break;
    }
    // A text marked trimmed loses its surrounding blanks before the empty check, so a value of
    // only blanks falls back to the default when defaultWhenEmpty is set.
    QString text = reg.ReadString(s.key, s.defaultValue.toString());
    if (s.trimmed)
        text = text.trimmed();
    if (s.defaultWhenEmpty && text.isEmpty())
        text = s.defaultValue.toString();
    return text;
}

void writeSetting(MyRegistry& reg, const OptionSetting& s, const QVariant& value)
{
    switch (s.kind) {
    case K::Integer:
        reg.WriteInteger(s.key, value.toInt());
        return;
    case K::Bool:
        reg.WriteBool(s.key, value.toBool());
        return;
    case K::Text:
        reg.WriteString(s.key, value.toString());
        return;
    }
}

} // namespace

TUserSettings::TUserSettings()
{
    // Every table entry starts at its default, so Value finds each table key from construction on.
    for (const OptionSetting& s : OptionSettings())
        m_values.insert(OptionValueName(s.section, s.key), inKind(s.kind, s.defaultValue));
}

QVariant TUserSettings::Value(const QString& section, const QString& key) const
{
    return m_values.value(OptionValueName(section, key));
}

void TUserSettings::Set(const QString& section, const QString& key, const QVariant& value)
{
    // Searches the table linearly for the setting's kind; the first matching entry wins.
    for (const OptionSetting& s : OptionSettings()) {
        if (s.section == section && s.key == key) {
            m_values.insert(OptionValueName(section, key), inKind(s.kind, value));
            return;
        }
    }
    // A key the table lacks is a misspelt name, never a setting of its own.
    throw EDataMisuse(QStringLiteral("Iestatījums \"%1\\%2\" nav iestatījumu tabulā.").arg(section, key));
}

QString TUserSettings::text(const char* section, const char* key) const
{
    return Value(QString::fromLatin1(section), QString::fromLatin1(key)).toString();
}

int TUserSettings::integer(const char* section, const char* key) const
{
    return Value(QString::fromLatin1(section), QString::fromLatin1(key)).toInt();
}

bool TUserSettings::flag(const char* section, const char* key) const
{
    return Value(QString::fromLatin1(section), QString::fromLatin1(key)).toBool();
}

QString TUserSettings::GetDocSpecCode() const
{
    // An index of -1, or one past the list (for example 3 with two specialities), gives an empty
    // code and name.
    const int index = integer("\\Info", "Spec");
    return index >= 0 && index < m_specialities.size() ? m_specialities.at(index).first : QString();
}

QString TUserSettings::GetDocSpecName() const
{
    const int index = integer("\\Info", "Spec");
    return index >= 0 && index < m_specialities.size() ? m_specialities.at(index).second : QString();
}

bool TUserSettings::IsFamilyDoctor() const
{
    return FamilyDoctorCodes.contains(GetDocSpecCode());
}

QStringList TUserSettings::MonthHeaderDayNames() const
{
    const QLocale& locale = LatvianLocale();
    // A negative week start counts as Sunday.
    const int start = qMax(0, WeekStartIndex());
    QStringList names;
    for (int c = 0; c < 7; ++c) {
        // With start 1 (Monday), column 0 gets weekday 1 and column 6 gets 0, which is turned into
        // Qt's 7 for Sunday.
        const int weekday = (c + start) % 7; // 0 = Sunday
        names.append(locale.dayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat));
    }
    return names;
}

const TUserSettings& UserSettings()
{
    return current();
}

void SetUserSettings(const TUserSettings& settings)
{
    current() = settings;
}

TUserSettings ReadUserSettings(const QString& user)
{
    TUserSettings settings;
    MyRegistry reg;
    for (const OptionSetting& s : OptionSettings()) {
        // Opens the entry's own section under the user's section before each read, since table
        // entries may belong to different sections.
        reg.OpenSection(UserSection(user) + s.section);
        settings.Set(s.section, s.key, readSetting(reg, s));
    }
    return settings;
}

void WriteChangedUserSettings(const QString& user, const TUserSettings& settings, OptionValues& written)
{
    MyRegistry reg;
    for (const OptionSetting& s : OptionSettings()) {
        reg.OpenSection(UserSection(user) + s.section);
        const QString name = OptionValueName(s.section, s.key);
        const QVariant value = settings.Values().value(name);
        const auto known = written.constFind(name);
        // A value equal to the one last read or written is skipped, leaving the store's copy
        // untouched, even if another workstation has changed it.
        if (known != written.constEnd() && *known == value)
            continue;
        writeSetting(reg, s, value);
        // Recording the value keeps a later call from writing it again unless it changes.
        written.insert(name, value);
    }
}

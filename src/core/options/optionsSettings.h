#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QWidget;
class TUserSettings;

// The per-user settings: where each is stored, its type and default, and the
// options form's control (by object name) that shows it. The order is the
// order in which the form's OK writes them.
struct OptionSetting {
    enum class Kind { Text, Integer, Bool };

    QString section; // below the user's section: "" or "\\Calendar" ...
    QString key;
    Kind kind;
    QVariant defaultValue;
    QString control;
    bool trimmed = false;          // surrounding blanks dropped on reading
    bool defaultWhenEmpty = false; // a stored empty text reads as the default
};

const std::vector<OptionSetting>& OptionSettings();

// What a setting's control can hold. A list or a radio group holds an index
// below `choices`: a stored index beyond them reads as no choice (-1). A
// number box holds `lowest` to `highest`: a stored number beyond them reads
// as the nearer bound. The login reads a damaged or hand-edited settings
// file as the form would show it.
struct OptionCapacity {
    int choices = 0; // 0: a number box
    int lowest = 0;
    int highest = 0;
};
// The capacity of the setting's control; null when it holds any value of its
// type. The speciality list's length is known only once it is read.
const OptionCapacity* SettingCapacity(const OptionSetting& setting);
// A stored value as the setting's control would hold it.
QVariant FitToCapacity(const OptionSetting& setting, const QVariant& value);
// An index as a list of `choices` items holds it.
int FitToChoices(int index, int choices);

// The date formats the user chooses from; the setting "DateFormat" is an
// index into this list.
const QStringList& DateFormatListItems();

// The user's settings section, "Users\" followed by the user name.
QString UserSection(const QString& user);

// Values by section and key (OptionValueName).
using OptionValues = QHash<QString, QVariant>;
QString OptionValueName(const QString& section, const QString& key);

// Shows every value of the table in its control below form, each control
// found by its object name.
void ShowSettingValues(QWidget* form, const TUserSettings& settings);
// Takes what the controls below form hold into settings. A list that could
// not be filled offers no choice: its value stays as it was.
void TakeSettingValues(const QWidget* form, TUserSettings& settings);

// The value a control holds, in the setting's type, and the reverse.
QVariant ControlValue(const QWidget* control, OptionSetting::Kind kind);
void SetControlValue(QWidget* control, OptionSetting::Kind kind, const QVariant& value);

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QWidget;

// The per-user settings that the options form holds in its controls: where
// each is stored, its type and default, and the control (by object name)
// that holds it while the program runs. The order is the order in which the
// form's OK writes them.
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

// The date formats the user chooses from; the setting "DateFormat" is an
// index into this list.
const QStringList& DateFormatListItems();

// The user's settings section, "Users\" followed by the user name.
QString UserSection(const QString& user);

// The values the controls held when the settings were read or last written,
// by section and key.
using OptionValues = QHash<QString, QVariant>;

// Reads every setting of the table for user into the controls below form,
// each control found by its object name; returns what the controls then hold.
OptionValues ReadOptionSettings(QWidget* form, const QString& user);
// Writes, in the table's order, the settings whose control holds another
// value than `read` says, and records them there. Two workstations of one
// user may share the settings file: a value left alone here keeps what the
// other one saved meanwhile.
void WriteOptionSettings(QWidget* form, const QString& user, OptionValues& read);

// The value a control holds, in the setting's type, and the reverse.
QVariant ControlValue(const QWidget* control, OptionSetting::Kind kind);
void SetControlValue(QWidget* control, OptionSetting::Kind kind, const QVariant& value);

/*
 * Keeps every stored option in one table (section, key, kind, default and the object name of the
 * control that shows it) and moves values between those controls and TUserSettings.
 * ShowSettingValues and TakeSettingValues walk the table in order, find each control by its object
 * name through NamedChild, and convert with SetControlValue and ControlValue, which pick the
 * conversion by the control's type. SettingCapacity gives a setting's allowed choices or range,
 * keyed by OptionValueName, and FitToCapacity applies it. The control names must match the names
 * the form's page builders give their widgets.
 */
#include "core/options/optionsSettings.h"

#include "core/options/UserSettings.h"
#include "core/options/optionsWidgets.h"
#include "platform/widgets/NamedChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>

namespace {

using K = OptionSetting::Kind;

// The folders that were the root of drive C on Windows: the user's home folder,
// which is there on every machine, so that the first backup has a place to go.
QString HomeFolderDefault()
{
    // Separators come out in the platform's native form; on Windows, "/" becomes "\".
    return QDir::toNativeSeparators(QDir::homePath());
}

} // namespace

const std::vector<OptionSetting>& OptionSettings()
{
    // Built on first use. The row order is the order in which values are shown and taken, and each
    // control name must match a name given by the page builders.
    static const std::vector<OptionSetting> table = {
        {"", "DateFormat", K::Integer, 0, "cbDateFormat"},
        {"", "BackupDir", K::Text, HomeFolderDefault(), "edBackup", true, true},
        {"", "IsAutoBackup", K::Bool, false, "cbAutoBackup"},
        {"", "AutoBackupType", K::Integer, 0, "cbAutoBackupType"},
        {"", "ImageViewApp", K::Text, HomeFolderDefault(), "Label10", true, true},
        {"", "PacDBGridAction", K::Integer, 0, "rgDBGridAction"},
        {"", "SearchForCode", K::Bool, true, "cbCheckCode"},
        {"", "CheckPatientSubRecCount", K::Bool, true, "cbCheckPatientSubRecCount"},
        {"", "DialModemPort", K::Integer, 0, "cbDialPort"},
        {"", "DialCommand", K::Integer, 0, "cbDialCommand"},
        {"", "DialMode", K::Integer, 0, "cbDialMode"},
        {"", "DialPrefix", K::Text, QString(), "edDialPrefix"},
        {"", "Disk", K::Integer, 0, "Edit5"},
        {"", "ImageDir", K::Text, HomeFolderDefault(), "Label13", true, true},
        {"", "RenamePhotoOnAdd", K::Bool, false, "cbRenamePhoto"},
        {"", "IncludeOldPhotoNameOnAdd", K::Bool, false, "cbIncludeOldName"},
        {"", "ImageViewPercentage", K::Integer, 100, "CSpinEdit4"},
        {"", "ImagePrintRate", K::Integer, 40, "CSpinEdit5"},
        {"", "JPGSaveQuality", K::Integer, 70, "CSpinEdit6"},
        {"", "IsInNetwork", K::Bool, false, "cbNetwork"},
        {"\\MedicalPrescription", "Top1", K::Integer, 0, "edRec1Top"},
        {"\\MedicalPrescription", "Left1", K::Integer, 0, "edRec1Left"},
        {"\\MedicalPrescription", "AddFirstLineToCheckup", K::Integer, 1, "rgPrescribeCheckupAdd"},
        {"\\ConsentToOperation", "HeaderFile", K::Text, QString(), "Edit1", true},
        {"\\ConsentToOperation", "LogoFile", K::Text, QString(), "Edit2", true},
        {"\\Calendar", "TimeInterval", K::Integer, 30, "seTimeInterval"},
        {"\\Calendar", "DisplayScale", K::Integer, 24, "CSpinEdit7"},
        {"\\Calendar", "1224h", K::Integer, 1, "cb1224h"},
        {"\\Calendar", "WeekStartWith", K::Integer, 1, "cbWeekStartWith"},
        {"\\Calendar", "AddName", K::Bool, true, "cbCalAddName"},
        {"\\Mail", "ReturnAddr", K::Text, QString(), "edMailReturnAddr", true},
        {"\\Mail", "Server", K::Text, QString(), "edMailServer", true},
        {"\\Mail", "UserID", K::Text, QString(), "edMailUserID", true},
        {"\\Mail", "Subject", K::Text, QStringLiteral("Paldies par pacientu"), "edMailSubject", true, true},
        {"\\Info", "First", K::Text, QString(), "edDocFirst"},
        {"\\Info", "Last", K::Text, QString(), "edDocLast"},
        {"\\Info", "RegNr", K::Text, QString(), "edDocRegNr"},
        {"\\Info", "PrName", K::Text, QString(), "edDocPrName"},
        {"\\Info", "Address", K::Text, QString(), "edDocAddress"},
        {"\\Info", "Code", K::Text, QString(), "edDocCode"},
        {"\\Info", "Socsec", K::Text, QString(), "edDocSocsec"},
        {"\\Info", "Spec", K::Integer, 0, "ccbDocSpec"},
        {"\\Info", "Phone", K::Text, QString(), "edDocPhone"},
        {"\\Info", "SlKase", K::Text, QString(), "edDocSlKase"},
        {"\\Info", "SlKaseKods", K::Text, QString(), "edDocSlKaseKods"},
        {"\\Info", "Nodala", K::Text, QString(), "edDocNodala"},
        {"\\Info", "DipCode", K::Text, QString(), "edDocDipCode"},
        {"\\Info", "SKUserName", K::Text, QString(), "edDocSKTalonsUser"},
        {"\\Print", "RefSrcAddressX", K::Integer, 0, "edRefSrcAddressX"},
        {"\\Print", "RefSrcAddressY", K::Integer, 0, "edRefSrcAddressY"},
        {"\\Print", "RefSrcTitleY", K::Integer, 80, "edRefSrcTitleY"},
        {"\\Print", "FontSize", K::Integer, 0, "cbPrintFontSize"},
        {"\\Print", "FooterText", K::Text, QString(), "edFooterText"},
    };
    return table;
}

const OptionCapacity* SettingCapacity(const OptionSetting& setting)
{
    // As the form makes its controls; the options tests hold the two together.
    static const QHash<QString, OptionCapacity> capacities = {
        {"\\DateFormat", {int(DateFormatListItems().size())}},
        {"\\AutoBackupType", {3}},
        {"\\PacDBGridAction", {2}},
        {"\\DialModemPort", {4}},
        {"\\DialCommand", {2}},
        {"\\DialMode", {2}},
        {"\\ImageViewPercentage", {0, 20, 400}},
        {"\\ImagePrintRate", {0, 1, 100}},
        {"\\JPGSaveQuality", {0, 30, 100}},
        {"\\MedicalPrescription\\Top1", {0, -30, 200}},
        {"\\MedicalPrescription\\Left1", {0, -30, 160}},
        {"\\MedicalPrescription\\AddFirstLineToCheckup", {3}},
        {"\\Calendar\\TimeInterval", {0, 5, 60}},
        {"\\Calendar\\DisplayScale", {0, 10, 100}},
        {"\\Calendar\\1224h", {2}},
        {"\\Calendar\\WeekStartWith", {2}},
        {"\\Print\\RefSrcAddressX", {0, 0, 450}},
        {"\\Print\\RefSrcAddressY", {0, 0, 500}},
        {"\\Print\\RefSrcTitleY", {0, 0, 400}},
        {"\\Print\\FontSize", {3}},
    };
    const auto found = capacities.constFind(OptionValueName(setting.section, setting.key));
    // The result points into a static hash, so it stays valid for the program's life; it is null
    // when the setting has no capacity.
    return found == capacities.constEnd() ? nullptr : &*found;
}

int FitToChoices(int index, int choices)
{
    // -1 means no choice: with 3 choices, 0 to 2 pass, while 3 and -2 become -1.
    return index >= 0 && index < choices ? index : -1;
}

QVariant FitToCapacity(const OptionSetting& setting, const QVariant& value)
{
    const OptionCapacity* capacity = SettingCapacity(setting);
    if (!capacity)
        return value;
    if (capacity->choices > 0)
        return FitToChoices(value.toInt(), capacity->choices);
    // For JPGSaveQuality (30 to 100), 120 becomes 100 and 10 becomes 30; a value that is not a
    // number gives toInt() 0 and is then fitted the same way.
    return std::clamp(value.toInt(), capacity->lowest, capacity->highest);
}

const QStringList& DateFormatListItems()
{
    // The index in this list is what DateFormat stores.
    static const QStringList items = {"dd.mm.gggg", "dd-mm-gggg", "dd/mm/gggg", "gggg.mm.dd", "gggg-mm-dd",
        "gggg/mm/dd", "mm.dd.gggg", "mm-dd-gggg", "mm/dd/gggg"};
    return items;
}

QString OptionValueName(const QString& section, const QString& key)
{
    return section + u'\\' + key;
}

QString UserSection(const QString& user)
{
    // For example, user "x" gives "Users\x".
    return QStringLiteral("Users\\") + user;
}

QVariant ControlValue(const QWidget* control, OptionSetting::Kind kind)
{
    // Combo box and radio group give an index, check box a bool, spin box its value; any other
    // widget, or a missing one, is read as text, which is empty when there is no edit or label.
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentIndex();
    if (auto* group = qobject_cast<const TRadioGroup*>(control))
        return group->ItemIndex();
    if (auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked();
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->value();
    QString text;
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        text = edit->text();
    else if (auto* label = qobject_cast<const QLabel*>(control))
        text = label->text();
    if (kind == OptionSetting::Kind::Integer) {
        // A number typed into a text edit; anything else counts as 0.
        bool ok = false;
        // " 12 " gives 12; "" or "1a" gives 0.
        const int number = text.trimmed().toInt(&ok);
        return ok ? number : 0;
    }
    return text;
}

void SetControlValue(QWidget* control, OptionSetting::Kind kind, const QVariant& value)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(value.toInt() < combo->count() ? value.toInt() : -1);
    else if (auto* group = qobject_cast<TRadioGroup*>(control))
        group->SetItemIndex(value.toInt());
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(value.toBool());
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value.toInt());
    else {
        // An Integer setting shown as text is written as its number, so Disk 0 shows "0".
        const QString text = kind == OptionSetting::Kind::Integer ? QString::number(value.toInt()) : value.toString();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
    }
}

void ShowSettingValues(QWidget* form, const TUserSettings& settings)
{
    for (const OptionSetting& s : OptionSettings())
        SetControlValue(NamedChild<QWidget>(form, s.control), s.kind, settings.Value(s.section, s.key));
}

void TakeSettingValues(const QWidget* form, TUserSettings& settings)
{
    for (const OptionSetting& s : OptionSettings()) {
        const QWidget* control = NamedChild<QWidget>(form, s.control);
        // An empty combo would give currentIndex -1; skipping it keeps the stored value, as when
        // the speciality list could not be filled.
        if (auto* combo = qobject_cast<const QComboBox*>(control); combo && combo->count() == 0)
            continue;
        settings.Set(s.section, s.key, ControlValue(control, s.kind));
    }
}

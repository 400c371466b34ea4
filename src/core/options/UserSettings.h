#pragma once

#include "core/options/optionsSettings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// One colleague calendar of the list on the calendar page.
struct CalendarUserRow {
    bool checked = false;
    QString user;
    QString password; // plain text, never shown
    QString name;
    QString color;        // decimal colour number (red in the low byte); empty: none
    QString path;         // folder of the colleague's database, ending with a separator
    QString interval;     // slot minutes as written in the grid
    QString storedPasswd; // the password's stored form (ScramblePassword)

    bool operator==(const CalendarUserRow&) const = default;
};

// A doctor's speciality of the reference table: code and name.
using DocSpeciality = QPair<QString, QString>;

// The settings of one user: every value of OptionSettings() by section and
// key, the speciality list the "Spec" index points into and the colleague
// calendars. A new value holds the table's defaults, no specialities and no
// colleagues.
class TUserSettings {
public:
    TUserSettings();

    // A value by the table's section and key (invalid for a key not in it).
    QVariant Value(const QString& section, const QString& key) const;
    // Sets a value of the table, in the setting's type (EDataMisuse for a
    // section and key the table lacks).
    void Set(const QString& section, const QString& key, const QVariant& value);
    // Every value, by OptionValueName.
    const OptionValues& Values() const { return m_values; }

    const QList<DocSpeciality>& DocSpecialities() const { return m_specialities; }
    void SetDocSpecialities(const QList<DocSpeciality>& specialities) { m_specialities = specialities; }
    // The chosen speciality's code and name (empty when none is chosen).
    QString GetDocSpecCode() const;
    QString GetDocSpecName() const;
    bool IsFamilyDoctor() const;

    // The colleague calendars in the list's order.
    QList<CalendarUserRow> CalendarUsers() const { return m_calendarUsers; }
    bool HasCalendarUsers() const { return !m_calendarUsers.isEmpty(); }
    // The row's colleague; an empty row past the list.
    CalendarUserRow CalendarUserAt(int row) const { return m_calendarUsers.value(row); }
    void SetCalendarUsers(const QList<CalendarUserRow>& rows) { m_calendarUsers = rows; }

    QString DocFirst() const { return text("\\Info", "First"); }
    QString DocLast() const { return text("\\Info", "Last"); }
    QString DocSocsec() const { return text("\\Info", "Socsec"); }
    QString DocRegNr() const { return text("\\Info", "RegNr"); }
    QString DocPrName() const { return text("\\Info", "PrName"); }
    QString DocCode() const { return text("\\Info", "Code"); }
    QString DocAddress() const { return text("\\Info", "Address"); }
    QString DocPhone() const { return text("\\Info", "Phone"); }
    QString DocSlKase() const { return text("\\Info", "SlKase"); }
    QString DocSlKaseKods() const { return text("\\Info", "SlKaseKods"); }
    QString DocNodala() const { return text("\\Info", "Nodala"); }
    QString DocDipCode() const { return text("\\Info", "DipCode"); }
    QString DocSKUserName() const { return text("\\Info", "SKUserName"); }
    int PrintFontSizeIndex() const { return integer("\\Print", "FontSize"); } // 0 "Mazs", 1 "Vidējs", 2 "Liels"
    QString PageFooterText() const { return text("\\Print", "FooterText"); }
    int RefSrcAddressX() const { return integer("\\Print", "RefSrcAddressX"); }
    int RefSrcAddressY() const { return integer("\\Print", "RefSrcAddressY"); }
    int RefSrcTitleY() const { return integer("\\Print", "RefSrcTitleY"); }
    QString ImageDir() const { return text("", "ImageDir"); }
    QString ImageViewApp() const { return text("", "ImageViewApp"); }
    int PhotoDisk() const { return integer("", "Disk"); }
    bool RenamePhotoOnAdd() const { return flag("", "RenamePhotoOnAdd"); }
    bool IncludeOldPhotoNameOnAdd() const { return flag("", "IncludeOldPhotoNameOnAdd"); }
    int ImageViewPercentage() const { return integer("", "ImageViewPercentage"); }
    int ImagePrintRate() const { return integer("", "ImagePrintRate"); }
    int JPGSaveQuality() const { return integer("", "JPGSaveQuality"); }
    int DialModemPort() const { return integer("", "DialModemPort"); } // 0 = COM 1
    int DialCommand() const { return integer("", "DialCommand"); }     // 0 Pulse, 1 Tone
    int DialMode() const { return integer("", "DialMode"); }           // 0 Direct, 1 Tapi
    QString DialPrefix() const { return text("", "DialPrefix"); }
    QString MailReturnAddr() const { return text("\\Mail", "ReturnAddr"); }
    QString MailServer() const { return text("\\Mail", "Server"); }
    QString MailUserID() const { return text("\\Mail", "UserID"); }
    QString MailSubject() const { return text("\\Mail", "Subject"); }
    int CalendarTimeInterval() const { return integer("\\Calendar", "TimeInterval"); }
    int CalendarDisplayScale() const { return integer("\\Calendar", "DisplayScale"); }
    bool Use12HourClock() const { return integer("\\Calendar", "1224h") == 0; }
    int WeekStartIndex() const { return integer("\\Calendar", "WeekStartWith"); } // 0 Sunday, 1 Monday
    bool CalendarAddName() const { return flag("\\Calendar", "AddName"); }
    bool IsInNetwork() const { return flag("", "IsInNetwork"); }
    bool SearchForCode() const { return flag("", "SearchForCode"); }
    bool CheckPatientSubRecCount() const { return flag("", "CheckPatientSubRecCount"); }
    int PacDBGridAction() const { return integer("", "PacDBGridAction"); } // 0 check-ups, 1 manipulations
    int DateFormatIndex() const { return integer("", "DateFormat"); }
    // The chosen date format as the list shows it ("dd.mm.gggg"); empty when none is chosen.
    QString DateFormatListText() const { return DateFormatListItems().value(DateFormatIndex()); }
    QString BackupDir() const { return text("", "BackupDir").trimmed(); }
    bool IsAutoBackup() const { return flag("", "IsAutoBackup"); }
    int AutoBackupType() const { return integer("", "AutoBackupType"); }
    QString ConsentHeaderFile() const { return text("\\ConsentToOperation", "HeaderFile"); }
    QString ConsentLogoFile() const { return text("\\ConsentToOperation", "LogoFile"); }
    int PrescriptionTop() const { return integer("\\MedicalPrescription", "Top1"); }
    int PrescriptionLeft() const { return integer("\\MedicalPrescription", "Left1"); }
    int PrescriptionCheckupAdd() const
    {
        return integer("\\MedicalPrescription", "AddFirstLineToCheckup");
    } // 0 no, 1 first line, 2 all
    // The long weekday names for the month grid's header, from the week start.
    QStringList MonthHeaderDayNames() const;

private:
    QString text(const char* section, const char* key) const;
    int integer(const char* section, const char* key) const;
    bool flag(const char* section, const char* key) const;

    OptionValues m_values;
    QList<DocSpeciality> m_specialities;
    QList<CalendarUserRow> m_calendarUsers;
};

// The settings of the logged-in user: read at login, replaced by the options
// form's OK (and by tests that need a setting).
const TUserSettings& UserSettings();
void SetUserSettings(const TUserSettings& settings);

// The stored settings of user (the table's values only), each value as read:
// a text trimmed or defaulted as the table says.
TUserSettings ReadUserSettings(const QString& user);
// Writes, in the table's order, the values of `settings` that differ from
// `written`, and records them there. Two workstations of one user may share
// the settings file: a value left alone here keeps what the other one saved
// meanwhile.
void WriteChangedUserSettings(const QString& user, const TUserSettings& settings, OptionValues& written);

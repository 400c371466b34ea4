#pragma once

#include "core/options/optionsSettings.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QGroupBox;
class TCSpinEdit;
class TDataSetModel;
class TOEDataSet;
class TRadioGroup;
class THdbc;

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

// The options form: its controls are the current user's live settings. The
// login step calls LoadCalendarUsers, LoadSettings and ApplySettings; every
// other module reads a setting through the getters below.
class TfmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmOptions(QWidget* parent = nullptr);
    ~TfmOptions() override;

    // The user's connection and the one for a colleague's database (the
    // data module's unless set otherwise).
    THdbc* Hdbc1 = nullptr;
    THdbc* Hdbc2 = nullptr;

    // --- login and OK ---------------------------------------------------
    // Fills the colleague calendar list, the own working hours and the
    // speciality list.
    void LoadCalendarUsers();
    // Reads every per-user setting into the controls (after LoadCalendarUsers).
    void LoadSettings();
    // Applies the display settings to the running program.
    void ApplySettings();
    // What OK does short of closing: false keeps the form open on the
    // calendar page, with nothing written.
    bool SaveSettings();
    bool SaveWorkTime();
    bool SaveCalendarUsers();
    // The database backup; automatic runs only when the last copy is old enough.
    void MakeBackup(bool automatic);

    // --- derived values -------------------------------------------------
    QString GetDocSpecCode() const;
    QString GetDocSpecName() const;
    bool IsFamilyDoctor() const;
    int GetCUColorCol() const { return 7; }
    int GetCUPasswdCol() const { return 8; }
    // The colleague calendars as the grid holds them (none when the list is empty).
    QList<CalendarUserRow> CalendarUsers() const;
    bool HasCalendarUsers() const;
    CalendarUserRow CalendarUserAt(int row) const;
    // Fills the speciality list (code, name) in the reference table's order.
    void FillDocSpecialities(const QList<QPair<QString, QString>>& specialities);

    // --- settings other modules read ---------------------------------------
    QString DocFirst() const;
    QString DocLast() const;
    QString DocSocsec() const;
    QString DocRegNr() const;
    QString DocPrName() const;
    QString DocCode() const;
    QString DocAddress() const;
    QString DocPhone() const;
    QString DocSlKase() const;
    QString DocSlKaseKods() const;
    QString DocNodala() const;
    QString DocDipCode() const;
    QString DocSKUserName() const;
    int PrintFontSizeIndex() const; // 0 "Mazs", 1 "Vidējs", 2 "Liels"
    QString PageFooterText() const;
    int RefSrcAddressX() const;
    int RefSrcAddressY() const;
    int RefSrcTitleY() const;
    QString ImageDir() const;
    QString ImageViewApp() const;
    int PhotoDisk() const;
    bool RenamePhotoOnAdd() const;
    bool IncludeOldPhotoNameOnAdd() const;
    int ImageViewPercentage() const;
    int ImagePrintRate() const;
    int JPGSaveQuality() const;
    int DialModemPort() const; // 0 = COM 1
    int DialCommand() const;   // 0 Pulse, 1 Tone
    int DialMode() const;      // 0 Direct, 1 Tapi
    QString DialPrefix() const;
    QString MailReturnAddr() const;
    QString MailServer() const;
    QString MailUserID() const;
    QString MailSubject() const;
    int CalendarTimeInterval() const;
    int CalendarDisplayScale() const;
    bool Use12HourClock() const;
    int WeekStartIndex() const; // 0 Sunday, 1 Monday
    bool CalendarAddName() const;
    bool IsInNetwork() const;
    bool SearchForCode() const;
    bool CheckPatientSubRecCount() const;
    int PacDBGridAction() const; // 0 check-ups, 1 manipulations
    int DateFormatIndex() const;
    QString BackupDir() const;
    bool IsAutoBackup() const;
    int AutoBackupType() const;
    QString ConsentHeaderFile() const;
    QString ConsentLogoFile() const;
    int PrescriptionTop() const;
    int PrescriptionLeft() const;
    int PrescriptionCheckupAdd() const; // 0 no, 1 first line, 2 all
    // The long weekday names for the month grid's header, from the week start.
    QStringList MonthHeaderDayNames() const;

    // --- the hot-key page ------------------------------------------------
    // The data module's hot-key data set (none without a data module).
    TOEDataSet* Hotkeys() const;
    // Key capture: the pressed combination's text goes into the row's key.
    void DBEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DBEdit1KeyUp();
    void DBEdit1Exit();
    void HotkeyDeleteClick();

    // --- the colleague list (rows are the grid's rows, 0 the first colleague)
    void AddCalendarUser(const QString& user);
    void DeleteCalendarUser(int row);
    // The colour chosen in the colour dialog: false with the message shown
    // when it is refused.
    bool SetCalendarUserColor(int row, quint32 colorNumber);
    void SetCalendarUserFolder(int row, const QString& folder);
    // Writes a colleague's hours (what the dialog's "&Saglabāt" does).
    bool SaveColleagueWorkTime(const QString& folder, const QString& text, bool exists);

    // --- controls (object names as the program's other modules know them) ---
    QTabWidget* pcOptions = nullptr;
    QWidget* tsBackUps = nullptr;
    QWidget* tsHotKeys = nullptr;
    QWidget* tsOptions1 = nullptr;
    QWidget* tsPhotos = nullptr;
    QWidget* tsCalendar = nullptr;
    QWidget* tsPrescribe = nullptr;
    QWidget* tsConsent = nullptr;
    QWidget* tsNetwork = nullptr;
    QWidget* tsRefSrc = nullptr;
    QWidget* tsInfo = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    QPushButton* Button3 = nullptr;
    QCheckBox* cbAutoBackup = nullptr;
    QComboBox* cbAutoBackupType = nullptr;
    QLineEdit* edBackup = nullptr;
    QPushButton* Button2 = nullptr;

    QTableView* DBGrid1 = nullptr;
    QLineEdit* DBEdit1 = nullptr;
    QLineEdit* DBEdit4 = nullptr;
    QPushButton* btHotkeyInsert = nullptr;
    QPushButton* btHotkeyDelete = nullptr;
    QPushButton* btHotkeyPost = nullptr;
    QPushButton* btHotkeyCancel = nullptr;

    QComboBox* cbDateFormat = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Button5 = nullptr;
    TRadioGroup* rgDBGridAction = nullptr;
    QCheckBox* cbCheckCode = nullptr;
    QComboBox* cbDialPort = nullptr;
    QComboBox* cbDialCommand = nullptr;
    QComboBox* cbDialMode = nullptr;
    QLineEdit* edDialPrefix = nullptr;
    QCheckBox* cbCheckPatientSubRecCount = nullptr;

    QCheckBox* cbRenamePhoto = nullptr;
    QCheckBox* cbIncludeOldName = nullptr;
    TCSpinEdit* CSpinEdit4 = nullptr;
    TCSpinEdit* CSpinEdit5 = nullptr;
    TCSpinEdit* CSpinEdit6 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Button6 = nullptr;

    TCSpinEdit* seTimeInterval = nullptr;
    TCSpinEdit* CSpinEdit7 = nullptr;
    QComboBox* cbWeekStartWith = nullptr;
    QComboBox* cb1224h = nullptr;
    QCheckBox* cbCalAddName = nullptr;
    QTableWidget* asgWorkTime = nullptr;
    QTableWidget* asgCU = nullptr;
    QPushButton* btAddCU = nullptr;
    QPushButton* btDeleteCU = nullptr;
    QPushButton* btWorkTimeCU = nullptr;

    TCSpinEdit* edRec1Top = nullptr;
    TCSpinEdit* edRec1Left = nullptr;
    TRadioGroup* rgPrescribeCheckupAdd = nullptr;

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button9 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button10 = nullptr;

    QCheckBox* cbNetwork = nullptr;
    QGroupBox* gbNetwork = nullptr;
    QLineEdit* edNetworkPath = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button8 = nullptr;
    QLineEdit* edMailReturnAddr = nullptr;
    QLineEdit* edMailServer = nullptr;
    QLineEdit* edMailUserID = nullptr;
    QLineEdit* edMailSubject = nullptr;

    TCSpinEdit* edRefSrcAddressX = nullptr;
    TCSpinEdit* edRefSrcAddressY = nullptr;
    TCSpinEdit* edRefSrcTitleY = nullptr;
    QComboBox* cbPrintFontSize = nullptr;
    QLineEdit* edFooterText = nullptr;

    QLineEdit* edDocFirst = nullptr;
    QLineEdit* edDocLast = nullptr;
    QLineEdit* edDocSocsec = nullptr;
    QLineEdit* edDocRegNr = nullptr;
    QComboBox* ccbDocSpec = nullptr;
    QLineEdit* edDocPrName = nullptr;
    QLineEdit* edDocCode = nullptr;
    QLineEdit* edDocAddress = nullptr;
    QLineEdit* edDocPhone = nullptr;
    QLineEdit* edDocSlKase = nullptr;
    QLineEdit* edDocSlKaseKods = nullptr;
    QLineEdit* edDocSKTalonsUser = nullptr;
    QLineEdit* edDocDipCode = nullptr;
    QLineEdit* edDocNodala = nullptr;
    QPushButton* Button4 = nullptr;

signals:
    // The colleague list changed: the main window rebuilds its calendar tabs
    // and selects the given one.
    void calendarUsersChanged(int activeTab);
    // ApplySettings ran: the main window re-reads clock, week start, scale,
    // date format and zoom from here.
    void settingsApplied();
    // The doctor's code was written to the patients: the main window reloads.
    void patientsChanged();

public slots:
    void btOkClick();
    void cbAutoBackupClick();
    void cbRenamePhotoClick();
    bool Edit5Exit();
    void Button2Click();
    void Button5Click();
    void Button6Click();
    void Button9Click();
    void Button10Click();
    void Button1Click();
    void Button8Click();
    void Button4Click();
    void btAddCUClick();
    void btDeleteCUClick();
    void btWorkTimeCUClick();
    void asgCUDblClickCell(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBackupPage();
    void BuildHotKeysPage();
    void BuildOptions1Page();
    void BuildPhotosPage();
    void BuildCalendarPage();
    void BuildPrescribePage();
    void BuildConsentPage();
    void BuildNetworkPage();
    void BuildRefSrcPage();
    void BuildInfoPage();
    void SetupCalendarUserGrid();
    void ClearCalendarUserGrid();
    void PutCalendarUserRow(int row, const CalendarUserRow& data);
    void StoreHotkeyKey(const QString& text);
    void AttachHotkeys();
    void ShowHotkeyRecord();
    void OpenHotkeys();
    // Posts a pending hot-key edit; false (on the hot-key page) when refused.
    bool PostHotkeys();
    void CloseHotkeys();
    void LoadWorkTime();
    void LoadSpecialities();

    TDataSetModel* m_hotkeyModel = nullptr;
    // What was read at login or written since: OK writes only what differs,
    // so that another workstation of the same user keeps what it saved.
    OptionValues m_readSettings;
    QList<CalendarUserRow> m_readCalendarUsers;
};

extern TfmOptions* fmOptions;

// The program's short date format in Qt's notation ("dd.MM.yyyy"), set by
// ApplySettings from the chosen date format, and its separator.
QString ShortDateFormat();
QChar DateSeparator();
// The date format as the list shows it ("gggg-mm-dd") turned into Qt's
// notation ("yyyy-MM-dd"), and its separator (the 3rd character, or the 5th
// when the 3rd is a year letter).
QString QtDateFormatFromListText(const QString& listText);
QChar DateSeparatorFromListText(const QString& listText);

// The key text of a pressed combination: "Ctrl+", "Shift+", "Alt+" for the
// pressed modifiers, then the key's character for digits, letters, the keypad
// and F1 to F11 (small letters); only the prefix for any other key.
QString HotkeyKeyText(int key, Qt::KeyboardModifiers modifiers);

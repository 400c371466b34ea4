#pragma once

#include "core/data/DataModuleParts.h"
#include "core/options/UserSettings.h"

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

// The options form: it edits a copy of the user's settings, which the login
// reads (ReadLoginSettings) and every module reads from UserSettings().
// It works on the data module it is handed; a test builds it without one
// (null) on a connection of its own.
class TfmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmOptions(TDM1* module, QWidget* parent = nullptr);
    ~TfmOptions() override;

    // The user's connection and the one for a colleague's database (the
    // data module's unless set otherwise).
    THdbc* Hdbc1 = nullptr;
    THdbc* Hdbc2 = nullptr;

    // --- reading and OK --------------------------------------------------
    // Fills the colleague calendar list, the own working hours and the
    // speciality list from the store.
    void LoadCalendarUsers();
    // Reads every per-user setting from the store and makes them the current
    // settings (after LoadCalendarUsers), as the controls show them.
    void LoadSettings();
    // Applies the current settings' display settings to the running program.
    void ApplySettings();
    // What OK does short of closing: writes what the controls changed and
    // makes them the current settings. False keeps the form open on the
    // calendar page, with nothing written.
    bool SaveSettings();
    // Shows the current settings and the own working hours in the controls.
    void ShowUserSettings();
    // The options command: the current settings shown, then the form.
    int ExecOnUserSettings();
    // The current settings as the controls have them (what OK would make
    // current).
    TUserSettings EditedSettings() const;
    bool SaveWorkTime();
    bool SaveCalendarUsers();
    // The database backup; automatic runs only when the last copy is old enough.
    void MakeBackup(bool automatic);

    // --- the colleague grid and the speciality list ------------------------
    int GetCUColorCol() const { return 7; }
    int GetCUPasswdCol() const { return 8; }
    // The colleague calendars as the grid holds them (none when the list is empty).
    QList<CalendarUserRow> CalendarUsers() const;
    bool HasCalendarUsers() const;
    CalendarUserRow CalendarUserAt(int row) const;
    // Fills the speciality list (code, name) in the reference table's order.
    void FillDocSpecialities(const QList<QPair<QString, QString>>& specialities);

    // --- the hot-key page ------------------------------------------------
    // The data module's hot-key data set.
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

signals:
    // The colleague list changed: the main window rebuilds its calendar tabs
    // and selects the given one.
    void calendarUsersChanged(int activeTab);
    // ApplySettings ran: the main window re-reads clock, week start, scale,
    // date format and zoom from UserSettings().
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
    // The controls, by their object names.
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

    void ShowSettings(const TUserSettings& settings);
    QList<DocSpeciality> ShownDocSpecialities() const;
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
    void ShowCalendarUsers(const QList<CalendarUserRow>& rows);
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
    // The reference database beside the program.
    THdbc* ReferenceDatabase() const;

    // Null for a form built alone (see core/data/DataModuleParts.h).
    TDM1* m_module;
    TDataSetModel* m_hotkeyModel = nullptr;
};

extern TfmOptions* fmOptions;

// The key text of a pressed combination: "Ctrl+", "Shift+", "Alt+" for the
// pressed modifiers, then the key's character for digits, letters, the keypad
// and F1 to F11 (small letters); only the prefix for any other key.
QString HotkeyKeyText(int key, Qt::KeyboardModifiers modifiers);

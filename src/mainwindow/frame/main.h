#pragma once

#include "core/data/DataModuleHost.h"
#include "mainwindow/accounting/AccountingCommandsHost.h"
#include "mainwindow/calendar/CalendarPageHost.h"
#include "mainwindow/commands/ClinicalCommandsHost.h"
#include "mainwindow/commands/DocumentCommandsHost.h"
#include "mainwindow/commands/RecordPageCommandsHost.h"
#include "mainwindow/editing/SuggestionCache.h"
#include "mainwindow/frame/MainWindowSystem.h"
#include "mainwindow/frame/PageRegistry.h"
#include "mainwindow/frame/PatientListQuery.h"
#include "mainwindow/frame/PrintCommandsHost.h"
#include "mainwindow/pages/RecordPageHost.h"
#include "mainwindow/search/PatientSearchHost.h"

#include <QMainWindow>
#include <QMap>
#include <exception>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolBar;
class QKeyEvent;
class QTimer;
class QUrl;
class TDM1;
class TDataSource;
class TDBGrid;
class TDBNavigator;
class TDialer;
class TOEDataSet;
class TCalendarPage;
class TClinicalCommands;
class TInfoPage;
class TPatientHeader;
class TPatientPage;
class TRecordPage;
struct TPageInfo;
class TSectionListBox;
class TVoiceNotes;

// The main window: the patient register and the record pages behind a
// column of page buttons. It stays hidden until a user has logged in;
// whether one has is an explicit flag.
class TfmMain : public QMainWindow,
                public TRecordPageHost,
                public TClinicalCommandsHost,
                public TDocumentCommandsHost,
                public TRecordPageCommandsHost,
                public TAccountingCommandsHost,
                public TPrintCommandsHost,
                public TPatientSearchHost,
                public TCalendarPageHost,
                public TDataModuleHost {
    Q_OBJECT
public:
    // The window keeps the system it is handed; it outlives the window.
    // The data module is made before the window and outlives it.
    TfmMain(TDM1& module, TMainWindowSystem& system, QWidget* parent = nullptr);
    ~TfmMain() override;

    // ---- start, login and close ----------------------------------------
    using LoginResult = TLoginResult;
    // The first show: title, settings store, login or wizard, then LogIn;
    // when the user gives up, the program ends.
    void FormShow();
    void LogIn();
    bool LoggedIn() const override { return m_loggedIn; }
    bool FormCloseQuery();
    // Stores the layout; nothing when no user has logged in.
    void FormClose();
    // The application's error handler, in force from creation on.
    void AppException(const std::exception_ptr& error);

    // ---- page registry and switching -------------------------------------
    TPageRegistry Pages;
    bool GetPage(int tag, DataMain& entry) const { return Pages.GetPage(tag, entry); }
    int PageCount() const { return Pages.PageCount(); }
    bool ShowPageByTag(int tag);
    // A page button or "&Lapas" item: the switch; whatever its outcome the
    // pressed button and the check mark name the page shown.
    void PageCommand(int tag) override;
    bool QuerySaveChanges() override;
    void ShowRecordCount(int count);
    QString RecordCountShown() const;
    // Moves a page button one place (d = -1 up, +1 down).
    void MovePageButton(QAbstractButton* button, int d);
    int ActivePageTag() const override;
    QAbstractButton* PageButton(int tag) const { return m_pageButtons.value(tag); }
    QWidget* PageSheet(int tag) const { return m_pageSheets.value(tag); }
    QAction* PageMenuItem(int tag) const { return m_pageMenuItems.value(tag); }
    // The record pages that are classes of their own, by tag; none for
    // another tag.
    TRecordPage* RecordPage(int tag) const { return m_recordPages.value(tag); }
    template <class Page>
    Page* RecordPage() const
    {
        return qobject_cast<Page*>(RecordPage(Page::PageTag));
    }

    // ---- patient list and record commands ---------------------------------
    TPatientListQuery PatientQuery;
    TDBGrid* Grid(int tag) const override { return m_grids.value(tag); }
    // The shown page's grid as clipboard text; empty when it has none.
    QString ShownGridText() const;
    void miCopySourceClick();

    // ---- pages bound to data, and the patient list ------------------------
    // The page switch: refuses while unsaved changes are kept, closes the
    // other pages' data sets, opens the page's own and follows it with the
    // navigator, menus and record count.
    bool ShowPage(QWidget* sheet, QAbstractButton* button, TDataSource* source);
    // The data source of the page shown (none on the calendar page).
    TDataSource* ShownSource() const { return NavigatorSource(); }
    // Page buttons, the "&Lapas" menu and the surname box only while the
    // patient list has rows; an empty list shows the patient page.
    void EnablePagesByPatientCount();
    // The current patient's key; 0 when there is none.
    int CurrentPatientKey() const override;

    // The list as after login: the surname query, set but not yet open.
    void PreparePatientList();
    // Sets the patient list's query from PatientQuery and opens it.
    void OpenPatientList();
    // Clicking a title of the patient grid sorts by its column.
    void DBGrid1TitleClick(int column);
    // The index of the patient grid's sort column (the surname at first).
    int PatientSortColumn() const { return m_patientSortColumn; }
    void timFastFindTimer();
    void timRefresh1Timer();
    void timRefresh2Timer();
    void miReloadClick();
    void DBGrid1DblClick();
    // The patient's e-mail and telephone commands with the text of their edit.
    void SendMessageTo(const QString& address);
    void DialNumber(const QString& number);

    // ---- record commands (mainRecords.cpp) --------------------------------
    // The navigator works on the shown page's data source, which the page
    // switch gives (none on the calendar page).
    void SetNavigatorSource(TDataSource* source);
    TDataSource* NavigatorSource() const;
    void actDBPostExecute();
    void actDBInsertExecute();
    // The text of a day-planner item is being typed; the planner sets it.
    bool PlannerEditing = false;
    void SetPlannerEditing(bool editing);
    // The options menu: the new-user wizard (a completed one logs the new
    // user in), the password change and the options form.
    void miUserWizardClick();
    void miPasswordClick();
    void miOptions1Click();
    // The calendar page (mainCalendarWindow.cpp).
    TCalendarPage* CalendarPage() const { return m_calendar; }

    // Fills a section list from a table with the columns Name and Parent:
    // the reference sources at login, the prescription templates.
    void FillSectionList(TSectionListBox* list, const QString& table) override;

    // The frame's commands (mainFrameCommands.cpp): the manual backup, the
    // help file and the search.
    void miBackupClick();
    void miContentsClick();
    void miFindClick();
    // The patient import wizard (mainImport.cpp); the patient list after it.
    void miImportClick();

    // ---- the pages ---------------------------------------------------------
    // Shows a page as its button does: the switch, then what the page
    // prepares (suggestion lists, templates, totals). False when refused.
    bool OpenPage(int tag);
    // The page buttons' handlers; each is the switch and the page's own
    // preparation. LeftButtonClick serves the eleven document pages.
    bool btPatientsClick();
    bool btPatInfoClick();
    bool btCalendarClick();
    bool btCheckupClick();
    bool btSurgeryClick();
    bool btAccountingClick();
    bool btLaboratoryClick();
    bool btVaccinationClick();
    bool LeftButtonClick(int tag);
    // The controls of the check-up (manipulation) page that need a row:
    // usable while the page's data set has rows or inserts one; the data
    // module calls them as the first row comes and the last one goes.
    void CheckupEnableAll(bool on);
    void SurgeryEnableAll(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- what the command classes ask of the window (mainCommandHosts.cpp)
    QWidget* DialogOwner() override { return this; }
    TDM1& Module() override;
    TSurgeryPage& SurgeryPage() override;
    TVaccinationPage& VaccinationPage() override;
    TAccountingPage& AccountingPage() override;
    TPatientPage& PatientEditors() override;
    TInfoPage& PatientInfo() override;
    void AddFindCommand(QAction* item) override;
    void AddPrintCommands(QAction* menuItem, QAction* printTool, QAction* previewTool) override;
    void PrintCalendarDay(bool print) override;
    void OpenFoundPatients(const QString& orderField, const QString& condition, const QVariantMap& params) override;

    TDM1& m_module;
    TMainWindowSystem& m_system;

    // start and login
    // The new-user wizard over the window.
    bool RunNewUserWizard();
    void RegisterPages();
    void LoadPageOrder();
    void SavePageOrder();
    QAbstractButton* ButtonAtPosition(int position) const { return Pages.ButtonAtPosition(position); }
    // The current patient was deleted on another workstation: tells the
    // user with the text, then (once no dialog is open) drops what was being
    // entered for her, reads the list again and shows the patient page.
    void PatientDeletedElsewhere(const QString& text);
    void Edit1Change();
    void Edit1Exit();
    // Asked before a navigator button acts: a delete only after Yes.
    bool DBNavigator1BeforeAction(int button);
    void actDBPostUpdate();
    void actDBInsertUpdate();
    // Whether the navigator's data set is editing or inserting, its post and
    // its cancel.
    bool NavigatorEditing() const;
    void NavigatorPost();
    void NavigatorCancel();
    // A key pressed in a text control of the pages: inserts the hot-key
    // text of the combination; true when it did.
    bool HotKeyDown(QWidget* control, QKeyEvent* event);
    // The calendar's part of the login step: its options connected, its own
    // settings read.
    void CalendarLogIn();
    // What the calendar page asks of the window.
    bool CalendarPageShown() const override;
    void ShowCalendarPage() override;
    QString CurrentPatientName() const override;
    // The calendar note search, from the search command on the calendar page.
    void FindInCalendar();

    // record commands and the data module's rules (mainRecords.cpp)
    void SetupRecordCommands();
    // Connects the data module's notices and makes the window the host that
    // answers its rules' questions (below).
    void ConnectRecordRules();
    bool PatientListShown() const override;
    std::optional<TNewPatient> AskNewPatient() override;
    bool DiskEditFocused(const TOEDataSet* dataSet) const override;
    QString FirstVaccineType() const override;
    QList<TCountedPage> CountedPages() const override;
    void LoadUserOptions();
    void ApplyUserOptions();
    // The login step's last steps, due once the list is shown.
    void FinishLogIn();
    void OptionsPatientsChanged();

    void BuildFrame();
    void BuildCalendar();
    void BuildMenus();
    void BuildFrameCommands(QMenu* data, QMenu* edit, QMenu* help);
    void EnableFindCommand();
    void OpenPatientSearch(const QString& sortField); // mainFind.cpp
    void OpenPrescriptionWriter() override;
    TfmDialogDiagTree* Classifier() override;
    TfmPhotos* PhotoComparison() override;
    void InsertRecord() override;
    TSuggestionCache& Suggestions() override { return m_suggestions; }
    // Reconnects the user's database, reopens the patient list at the
    // patient and reads the shown page's rows again; throws when that fails.
    void ReopenPatientList(int pacid);
    // The error handler's reload: true when it went through, without a
    // database error met on the way (thrown, or shown to the handler).
    bool ReloadAfterError(int pacid);
    bool m_reloadingAfterError = false;
    bool m_reloadFailed = false;
    // After the connection was dropped: the shown record page's rows read
    // again and the page prepared as its switch prepares it.
    void ReopenShownPage();
    void BuildPages();
    // A page's tab sheet with its grid: the record page where the page is
    // a class of its own.
    QWidget* BuildSheet(const TPageInfo& info);
    void PlacePageButtons();
    void MarkShownPage();
    void LoadGridWidths();
    void SaveGridWidths();
    QString UserSection() const;

    // pages bound to data, and the patient list
    void InitPatientList();
    TDataSource* PageSource(int tag) const;
    // Connects the data module's notices to the window, at the first login.
    void WireDataModule();
    // The patient's pages (mainPatientPages.cpp): made, and bound to the
    // data module once.
    void BuildPatientPages(QBoxLayout* frame);
    void BindPatientPages();

    TSuggestionCache m_suggestions;
    // Binds every page's editors to the data module.
    void BindPageEditors();
    // The record page of a tag that is a class of its own; none for another.
    TRecordPage* NewRecordPage(int tag);
    // What the page shown prepares after its switch.
    void PreparePage(int tag, bool switched);
    // A page button or "&Lapas" item: the page's own button handler where it
    // has one, else the plain switch and preparation.
    bool OpenPageByCommand(int tag);
    void BuildRecordPages();
    void LocatePatient(int pacid);
    // The data module's patient list, which the patient search loads.
    TOEDataSet& PatientList() const;
    void DropDeletedPatient();
    bool InNetworkMode() const;
    bool PatientListInSurnameOrder() const;
    int m_patientSortColumn = 2;
    QString FastFindText;
    bool m_moduleWired = false;
    TVoiceNotes* m_voiceNotes = nullptr;
    TClinicalCommands* m_clinical = nullptr;

    bool m_loggedIn = false;
    QMap<int, QAbstractButton*> m_pageButtons;
    QMap<int, QWidget*> m_pageSheets;
    QMap<int, QAction*> m_pageMenuItems;
    QMap<int, TDBGrid*> m_grids;
    QMap<int, TRecordPage*> m_recordPages;
    QButtonGroup* m_pageButtonGroup = nullptr;
    QWidget* pnLeftControl = nullptr;
    QLabel* m_statusUser = nullptr;
    QLabel* m_statusCount = nullptr;
    QAbstractButton* m_popupButton = nullptr;
    QMetaObject::Connection m_recordCountLink;

    // The window's controls, actions and timers; tests reach them by their
    // object names.
    TCalendarPage* m_calendar = nullptr;
    // The patient page's editors under the patient list, and the Info page;
    // the clinical and document commands reach them through their hosts.
    TPatientPage* m_patientPage = nullptr;
    TInfoPage* m_infoPage = nullptr;
    TPatientHeader* PatientHeader = nullptr; // the current patient above the pages
    TDialer* Dialer1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QAction* actDBPost = nullptr;   // "&Saglabāt", Ctrl+S
    QAction* actDBInsert = nullptr; // "&Jauns", Ctrl+N
    QMenu* m_dataMenu = nullptr;    // "&Dati"
    QAction* miFind = nullptr;
    QAction* miReload = nullptr;
    QAction* miBackup = nullptr;
    QAction* miImport = nullptr;
    QAction* miCopySource = nullptr;
    QMenu* miLapas = nullptr;
    QStackedWidget* pcMain = nullptr;
    QToolBar* tbMain = nullptr;
    QLineEdit* Edit1 = nullptr; // the surname search box
    QTimer* timFastFind = nullptr;
    QTimer* timRefresh1 = nullptr;
    QTimer* timRefresh2 = nullptr;
};

extern TfmMain* fmMain;

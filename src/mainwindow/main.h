#pragma once

#include "mainwindow/PageRegistry.h"
#include "mainwindow/PatientListQuery.h"

#include <QMainWindow>
#include <QMap>
#include <exception>
#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTimer;
class TDBGrid;

// The main window: the patient register and the record pages behind a
// column of page buttons. It stays hidden until a user has logged in;
// whether one has is an explicit flag.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // ---- start, login and close ----------------------------------------
    enum class LoginResult { Ok, NewUser, Cancel };
    // Seams for the steps that show modal dialogs or belong to modules
    // still to come; tests replace them.
    std::function<LoginResult()> RunLoginDialog;
    std::function<bool()> RunUserWizard;
    std::function<void()> CheckDatabaseSchema;
    // Reconnects the user's database and reopens the patient list at the
    // patient; throws when that fails.
    std::function<void(int pacid)> ReloadPatientList;
    std::function<int()> CurrentPacid;
    // Whether the navigator's data set is editing or inserting, and its post.
    std::function<bool()> NavigatorEditing;
    std::function<void()> NavigatorPost;
    std::function<void()> QuitProgram;

    // The first show: title, settings store, login or wizard, then LogIn;
    // when the user gives up, the program ends.
    void FormShow();
    void LogIn();
    bool LoggedIn() const { return m_loggedIn; }
    bool FormCloseQuery();
    // Stores the layout; nothing when no user has logged in.
    void FormClose();
    // The application's error handler, in force from creation on.
    void AppException(std::exception_ptr error);

    // ---- page registry and switching -------------------------------------
    TPageRegistry Pages;
    bool GetPage(int tag, DataMain& entry) const { return Pages.GetPage(tag, entry); }
    int PageCount() const { return Pages.PageCount(); }
    void RegisterPages();
    void LoadPageOrder();
    void SavePageOrder();
    QAbstractButton* ButtonAtPosition(int position) const { return Pages.ButtonAtPosition(position); }
    bool ShowPageByTag(int tag);
    bool QuerySaveChanges();
    void ShowRecordCount(int count);
    QString RecordCountShown() const;
    // Moves a page button one place (d = -1 up, +1 down).
    void MovePageButton(QAbstractButton* button, int d);
    int ActivePageTag() const;
    QAbstractButton* PageButton(int tag) const { return m_pageButtons.value(tag); }
    QAction* PageMenuItem(int tag) const { return m_pageMenuItems.value(tag); }

    // ---- patient list and record commands ---------------------------------
    TPatientListQuery PatientQuery;
    QString FastFindText;
    TDBGrid* Grid(int tag) const { return m_grids.value(tag); }
    // The shown page's grid as clipboard text; empty when it has none.
    QString ShownGridText() const;
    void miCopySourceClick();

    QStackedWidget* pcMain = nullptr;
    QLineEdit* Edit1 = nullptr;
    QMenu* miLapas = nullptr;
    QAction* miCopySource = nullptr;
    QTimer* timFastFind = nullptr;
    QTimer* timRefresh1 = nullptr;
    QTimer* timRefresh2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrame();
    void BuildMenus();
    void BuildPages();
    void PlacePageButtons();
    void LoadGridWidths();
    void SaveGridWidths();
    QString UserSection() const;

    bool m_loggedIn = false;
    QMap<int, QAbstractButton*> m_pageButtons;
    QMap<int, QWidget*> m_pageSheets;
    QMap<int, QAction*> m_pageMenuItems;
    QMap<int, TDBGrid*> m_grids;
    QButtonGroup* m_pageButtonGroup = nullptr;
    QWidget* pnLeftControl = nullptr;
    QLabel* m_statusUser = nullptr;
    QLabel* m_statusCount = nullptr;
    QAbstractButton* m_popupButton = nullptr;
};

extern TfmMain* fmMain;

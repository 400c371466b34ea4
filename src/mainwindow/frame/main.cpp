#include "mainwindow/frame/main.h"

#include "core/common/Funkc_formsize.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/PatientDeleted.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/errors/DbErrorText.h"
#include "mainwindow/accounting/mainAccounting.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/commands/mainClinicalButtons.h"
#include "mainwindow/commands/mainDocumentButtons.h"
#include "mainwindow/commands/mainRecordCommands.h"
#include "mainwindow/frame/mainPrint.h"
#include "mainwindow/media/VoiceNotes.h"
#include "mainwindow/pages/CheckupPage.h"
#include "mainwindow/pages/SurgeryPage.h"
#include "platform/db/EODBC.h"
#include "platform/db/TKeptEdits.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/DBNavigator.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

TfmMain* fmMain = nullptr;

namespace {
const QString OptionsSection = QStringLiteral("Options");
const QString LastUserKey = QStringLiteral("LastUser");

QString VersionText()
{
    return QStringLiteral(ORDIVALE_VERSION_TEXT);
}
} // namespace

TfmMain::TfmMain(TDM1& module, TMainWindowSystem& system, QWidget* parent)
    : QMainWindow(parent)
    , m_module(module)
    , m_system(system)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(ApplicationTitle());
    resize(1024, 700);
    BuildFrame();
    InitPatientList();

    SetApplicationErrorHandler([this](const std::exception_ptr& error) { AppException(error); });

    SetupRecordCommands();
    BuildCalendar();
    // The clinical dialogs' commands, once every page has placed its controls.
    m_clinical = new TClinicalCommands(*this);
    new TRecordPageCommands(*this);
    new TAccountingCommands(*this);
    new TDocumentCommands(*this);
    new TPrintCommands(*this);
    // Both "Skaņa" buttons open the one voice-note window.
    m_voiceNotes = new TVoiceNotes(this, DBNavigator1);
    for (QAbstractButton* sound : {RecordPage<TCheckupPage>()->Sound(), RecordPage<TSurgeryPage>()->Sound()})
        m_voiceNotes->ConnectButton(sound);
}

bool TfmMain::NavigatorEditing() const
{
    const TOEDataSet* set = DBNavigator1->DataSet();
    return set && set->IsEditing();
}

void TfmMain::NavigatorPost()
{
    if (TOEDataSet* set = DBNavigator1->DataSet())
        set->Post();
}

bool TfmMain::RunNewUserWizard()
{
    // A failed wizard has closed the list: it reopens on the same patient.
    const int pacid = CurrentPatientKey();
    return m_system.RunUserWizard(this, *m_module.Hdbc1, [this, pacid] {
        try {
            ReopenPatientList(pacid);
        } catch (...) {
            // Errors ignored: the wizard has said why it failed.
        }
    });
}

void TfmMain::NavigatorCancel()
{
    if (TOEDataSet* set = DBNavigator1->DataSet())
        set->Cancel();
}

TfmMain::~TfmMain()
{
    if (m_module.Host() == this)
        m_module.SetHost(nullptr);
    SetApplicationErrorHandler({});
}

QString TfmMain::UserSection() const
{
    return QStringLiteral("Users\\") + CurrentUser;
}

void TfmMain::FormShow()
{
    SetApplicationTitle(ApplicationTitle() + QLatin1Char(' ') + VersionText());
    TestRegistryWritable();
    {
        MyRegistry reg;
        reg.OpenSection(OptionsSection);
        CurrentUser = reg.ReadString(LastUserKey, QString());
    }

    bool runWizard = CurrentUser.trimmed().isEmpty();
    if (!runWizard) {
        switch (m_system.RunLoginDialog(this, *m_module.Hdbc1)) {
        case LoginResult::Ok:
            LogIn();
            return;
        case LoginResult::NewUser:
            runWizard = true;
            break;
        case LoginResult::Cancel:
            break;
        }
    }
    if (runWizard && RunNewUserWizard()) {
        LogIn();
        return;
    }
    close();
    m_system.QuitProgram();
}

void TfmMain::LogIn()
{
    // A database error on the way (an older database, one that cannot be
    // written or read) goes to the error display and the login goes on: the
    // doctor always gets the window, with what can be read, and can close it.
    RunGuarded([this] { m_system.CheckDatabaseSchema(*m_module.Hdbc1); });
    setWindowTitle(ApplicationTitle());
    RegisterPages();
    LoadPageOrder();
    // Remembering the user for the next start keeps no one from working: a
    // write that fails is shown and the login goes on.
    RunGuarded([] {
        MyRegistry reg;
        reg.OpenSection(OptionsSection);
        reg.WriteString(LastUserKey, CurrentUser);
    });
    m_statusUser->setText(CurrentUser);
    CalendarLogIn();
    LoadUserOptions();
    LoadGridWidths();
    RunGuarded([this] { ApplyUserOptions(); });
    ConnectRecordRules();

    m_loggedIn = true;
    m_suggestions.Clear();
    PreparePatientList();
    // The list was closed for its new query, so only unsaved changes kept
    // with Cancel refuse the switch: the window then stays as it stands.
    bool refused = false;
    RunGuarded([this, &refused] { refused = !btPatientsClick() && ActivePageTag() != 0; });
    if (refused)
        return;
    EnableFindCommand();
    miImport->setEnabled(true);

    // Placement: a stored window that would lie beyond the screen is centred.
    RestoreFormPlacement(this);
    show();
    timRefresh1->start();
    timRefresh2->start();
    FinishLogIn();
}

bool TfmMain::FormCloseQuery()
{
    return QuerySaveChanges();
}

void TfmMain::FormClose()
{
    if (!m_loggedIn)
        return;
    SaveFormPlacement(this);
    SavePageOrder();
    SaveGridWidths();
    MyRegistry reg;
    reg.OpenSection(UserSection() + QStringLiteral("\\Calendar"));
    reg.WriteInteger(QStringLiteral("ActiveTab"), m_calendar->ActiveTab());
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    // Refused until the question is answered: a post that fails on the
    // way keeps the window and the edit, and its error is shown.
    event->ignore();
    bool mayClose = false;
    RunGuarded([&] { mayClose = !m_loggedIn || FormCloseQuery(); });
    if (!mayClose || !m_voiceNotes->Close())
        return;
    // The layout is a convenience: a failed write is shown, the window closes.
    RunGuarded([this] { FormClose(); });
    event->accept();
}

void TfmMain::AppException(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // The silent abort reports nothing.
    } catch (const EPatientDeleted& e) {
        PatientDeletedElsewhere(e.Message());
    } catch (const EODBC& e) {
        if (e.NativeError == EODBC::DuplicateKey) {
            AppMessageBox::error(DuplicateRecordsText, this);
            return;
        }
        // Met by the reload below (a record count of the list it reopens):
        // that reload has failed, and the question below comes again.
        if (m_reloadingAfterError) {
            m_reloadFailed = true;
            return;
        }
        int pacid = 0;
        try {
            pacid = CurrentPatientKey();
        } catch (...) {
        }
        const QString question = ReloadQuestionText(e);
        // A save that only met another workstation's lock keeps what was
        // typed over the reload, to be saved again; after any other failure
        // the reload shows the rows as the database holds them.
        const TKeptEdits typed(e.IsBusy() ? m_module.DataSets() : QList<TOEDataSet*>());
        // Asked again while the reload fails; No leaves the loop.
        while (AppMessageBox::askErrorYesNo(question, this)) {
            if (!ReloadAfterError(pacid))
                continue;
            try {
                typed.Resume();
                return;
            } catch (...) {
            }
        }
    } catch (const std::exception& e) {
        AppMessageBox::error(QString::fromLocal8Bit(e.what()), this);
    } catch (...) {
        AppMessageBox::error(QStringLiteral("Nezināma kļūda"), this);
    }
}

bool TfmMain::ReloadAfterError(int pacid)
{
    m_reloadingAfterError = true;
    m_reloadFailed = false;
    const auto done = qScopeGuard([this] { m_reloadingAfterError = false; });
    try {
        ReopenPatientList(pacid);
    } catch (...) {
        return false;
    }
    return !m_reloadFailed;
}

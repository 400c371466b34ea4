#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/PatientDeleted.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "core/startup/dialerPlus.h"
#include "mainwindow/frame/FastFind.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/PatientContact.h"
#include "platform/db/EODBC.h"
#include "platform/db/TTransaction.h"
#include "platform/widgets/AppMessageBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>

namespace {
const QString EmptyMailText = QStringLiteral("Tukšs E-pasta lauks.");
const QString EmptyNumberText = QStringLiteral("Tukšs numura lauks");
const QString PacidField = QStringLiteral("Pacid");
const QString LastField = QStringLiteral("Last");

// The surname box empties itself when it loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> onExit)
        : QObject(parent)
        , m_onExit(std::move(onExit))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onExit();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onExit;
};
} // namespace

void TfmMain::ReopenPatientList(int pacid)
{
    // The connection takes an edit still open with it (a save that failed):
    // it is dropped, not posted behind the user's back.
    m_module.Hdbc1->Disconnect();
    OpenPatientList();
    LocatePatient(pacid);
    ReopenShownPage();
}

void TfmMain::InitPatientList()
{

    Dialer1 = new TDialer(this);
    Dialer1->setObjectName(QStringLiteral("Dialer1"));
    Dialer1->Confirm = true;
    Dialer1->ShowError = true;
    Dialer1->Language = dlLatvian;
    Dialer1->Mode = mDirect;
    Dialer1->ComPort = dpCOM1;

    connect(timFastFind, &QTimer::timeout, this, &TfmMain::timFastFindTimer);
    connect(timRefresh1, &QTimer::timeout, this, &TfmMain::timRefresh1Timer);
    connect(timRefresh2, &QTimer::timeout, this, &TfmMain::timRefresh2Timer);
    connect(Edit1, &QLineEdit::textChanged, this, &TfmMain::Edit1Change);
    Edit1->installEventFilter(new FocusOutFilter(Edit1, [this] { Edit1Exit(); }));
    TDBGrid* grid = Grid(PatientsPageTag);
    connect(grid, &TDBGrid::titleClicked, this, &TfmMain::DBGrid1TitleClick);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TfmMain::DBGrid1DblClick);
}

TOEDataSet& TfmMain::PatientList() const
{
    return *m_module.setPatient;
}

int TfmMain::CurrentPatientKey() const
{
    const TOEDataSet* list = m_module.setPatient;
    if (!list->Active() || list->IsEmpty())
        return 0;
    const TField* field = list->FindField(PacidField);
    return field ? field->AsInteger() : 0;
}

bool TfmMain::InNetworkMode() const
{
    return UserSettings().IsInNetwork();
}

QList<TCountedPage> TfmMain::CountedPages() const
{
    QList<TCountedPage> pages;
    for (const int tag : Pages.Tags()) {
        const DataMain* entry = Pages.Entry(tag);
        if (entry->PerPatient && entry->Visible)
            pages.append({tag, entry->Table, entry->Caption});
    }
    return pages;
}

void TfmMain::WireDataModule()
{
    if (m_moduleWired)
        return;
    m_moduleWired = true;
    for (auto it = m_grids.constBegin(); it != m_grids.constEnd(); ++it)
        it.value()->SetDataSource(PageSource(it.key()));
    BindPageEditors();
    BindPatientPages();
    connect(&m_module, &TDM1::patientListOpened, this, [this](int count) {
        ShowRecordCount(count);
        EnablePagesByPatientCount();
    });
    connect(&m_module, &TDM1::patientCountChanged, this, &TfmMain::EnablePagesByPatientCount);
}

void TfmMain::PreparePatientList()
{
    PatientQuery = TPatientListQuery();
    m_patientSortColumn = 2;
    WireDataModule();
    m_module.setPatient->SetSQL(PatientQuery.Text());
    // The whole register again: a search before this login left the list
    // read-only.
    m_module.setPatient->ReadOnly = false;
}

void TfmMain::OpenPatientList()
{
    TOEDataSet* list = m_module.setPatient;
    list->SetSQL(PatientQuery.Text());
    for (auto it = PatientQuery.Params().constBegin(); it != PatientQuery.Params().constEnd(); ++it)
        list->SetParam(it.key(), it.value());
    list->Open();
}

void TfmMain::LocatePatient(int pacid)
{
    if (pacid > 0)
        m_module.setPatient->Locate(PacidField, pacid);
}

void TfmMain::DBGrid1TitleClick(int column)
{
    const QString field = Grid(PatientsPageTag)->ColumnField(column);
    if (field.isEmpty())
        return;
    // Reopening the list in the new order would drop a pending edit.
    if (!QuerySaveChanges())
        return;
    const int pacid = CurrentPatientKey();
    PatientQuery.SortByColumn(field);
    OpenPatientList();
    LocatePatient(pacid);
    m_patientSortColumn = column;
}

void TfmMain::Edit1Change()
{
    if (!timFastFind->isActive())
        timFastFind->start();
}

void TfmMain::Edit1Exit()
{
    Edit1->clear();
}

void TfmMain::timFastFindTimer()
{
    const QString text = Edit1->text();
    if (text != FastFindText) {
        FastFindText = text; // still typing
        return;
    }
    timFastFind->stop();
    if (text.trimmed().isEmpty())
        return;
    TOEDataSet* list = m_module.setPatient;
    const TField* last = list->FindField(LastField);
    if (!last || !PatientListInSurnameOrder()) {
        list->Locate(LastField, text, loCaseInsensitive | loPartialKey);
        return;
    }
    // In surname order the patient is found by halving the list.
    list->CheckBrowseMode();
    if (const int row = FirstRowBySurname(*list, last->Index(), text); row >= 0)
        list->MoveTo(row);
}

bool TfmMain::PatientListInSurnameOrder() const
{
    const QString& column = PatientQuery.SortColumn();
    return (column.compare(QStringLiteral("p.Last"), Qt::CaseInsensitive) == 0
               || column.compare(LastField, Qt::CaseInsensitive) == 0)
        && PatientQuery.SortDirection() != TPatientListQuery::Direction::Desc;
}

// The refresh timers read while another workstation may be writing: they
// wait only briefly for its lock, say nothing when it is held, and try again
// at their next tick. What they read stands together: the first read keeps
// other workstations from writing until the list is read again, so a list
// closed to be reopened is never left closed. A current patient no longer
// there is reported before the list moves off her.
void TfmMain::timRefresh1Timer()
{
    if (!m_system.IsMainWindowActive(*this) || !InNetworkMode())
        return;
    timRefresh1->stop();
    TOEDataSet* list = m_module.setPatient;
    bool patientGone = false;
    try {
        TBriefLockWait brief(m_module.Hdbc1);
        TTransaction reading(m_module.Hdbc1);
        const int count = list->RecordCount();
        if (count != m_module.KnownPatientCount && list->State() == dsBrowse && ActivePageTag() == PatientsPageTag) {
            const int pacid = CurrentPatientKey();
            patientGone = pacid > 0 && !m_module.PatientExists(pacid);
            if (!patientGone) {
                list->Close();
                list->Open(); // counts the rows anew (the data module's AfterOpen)
                LocatePatient(pacid);
                patientGone = pacid > 0 && CurrentPatientKey() != pacid;
            }
        }
        reading.Commit();
    } catch (const EODBC& e) {
        if (!e.IsBusy()) {
            timRefresh1->start();
            HandleApplicationException(std::current_exception());
            return;
        }
    } catch (...) {
        timRefresh1->start();
        HandleApplicationException(std::current_exception());
        return;
    }
    if (patientGone)
        RunGuarded([this] { PatientDeletedElsewhere(QString::fromUtf8(PatientDeletedText)); });
    timRefresh1->start();
}

void TfmMain::timRefresh2Timer()
{
    if (!m_system.IsMainWindowActive(*this) || !InNetworkMode())
        return;
    timRefresh2->stop();
    TOEDataSet* list = m_module.setPatient;
    bool patientGone = false;
    if (list->State() == dsBrowse && ActivePageTag() == PatientsPageTag && CurrentPatientKey() > 0) {
        const int pacid = CurrentPatientKey();
        try {
            TBriefLockWait brief(m_module.Hdbc1);
            TTransaction reading(m_module.Hdbc1);
            patientGone = !m_module.PatientExists(pacid);
            if (!patientGone) {
                list->Refresh();
                patientGone = CurrentPatientKey() != pacid;
            }
            reading.Commit();
        } catch (...) {
            // Errors ignored: another workstation holding the file now and
            // then is expected.
        }
    }
    if (patientGone)
        RunGuarded([this] { PatientDeletedElsewhere(QString::fromUtf8(PatientDeletedText)); });
    timRefresh2->start();
}

void TfmMain::miReloadClick()
{
    // The reload drops the connection, and with it any edit not yet saved.
    if (!QuerySaveChanges())
        return;
    int pacid = 0;
    try {
        pacid = CurrentPatientKey();
    } catch (...) {
    }
    m_module.Hdbc1->Disconnect();
    PatientQuery.ResetForReload(Grid(PatientsPageTag)->ColumnField(m_patientSortColumn));
    m_module.setPatient->ReadOnly = false; // a search result is the whole register again
    OpenPatientList();
    LocatePatient(pacid);
    ReopenShownPage();
}

void TfmMain::ReopenShownPage()
{
    // The connection took the shown page's records with it: they are read
    // again, with what the page works out from them (the payment totals).
    const int page = ActivePageTag();
    if (page == PatientsPageTag)
        return;
    if (TDataSource* source = PageSource(page); source && source->DataSet() && !source->DataSet()->Active()) {
        source->DataSet()->Open();
        ShowRecordCount(source->DataSet()->RecordCount());
    }
    PreparePage(page, true);
}

void TfmMain::DBGrid1DblClick()
{
    if (CurrentPatientKey() <= 0)
        return;
    const bool checkups = UserSettings().PacDBGridAction() == 0;
    if (checkups)
        btCheckupClick();
    else
        btSurgeryClick();
}

void TfmMain::SendMessageTo(const QString& address)
{
    if (address.trimmed().isEmpty()) {
        AppMessageBox::warning(EmptyMailText, this);
        return;
    }
    m_system.OpenUrl(MailtoUrl(address));
}

void TfmMain::DialNumber(const QString& number)
{
    if (number.trimmed().isEmpty()) {
        AppMessageBox::error(EmptyNumberText, this);
        return;
    }
    const TUserSettings& settings = UserSettings();
    // A combo without a chosen item leaves its property as it was.
    if (const int port = settings.DialModemPort(); port >= 0 && port <= 3)
        Dialer1->ComPort = TComPort(port);
    if (const int command = settings.DialCommand(); command == 0 || command == 1)
        Dialer1->DialCommand = command == 0 ? QStringLiteral("ATDP") : QStringLiteral("ATDT");
    if (const int mode = settings.DialMode(); mode == 0 || mode == 1)
        Dialer1->Mode = mode == 0 ? mDirect : mTapi;
    const QString prefix = settings.DialPrefix();
    Dialer1->NumberToDial = NumberToDial(prefix, number);
    m_system.RunDialer(*Dialer1);
}

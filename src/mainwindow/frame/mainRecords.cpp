// The main window's commands for the records of the shown page: the data
// navigator, "&Jauns" and "&Saglabāt", the document grids' double click and
// the hot-key texts; and how the window follows the data module's rules.
#include "mainwindow/frame/main.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "clinical/common/SectionTable.h"
#include "clinical/photos/photos.h"
#include "clinical/prescriptions/prescribe.h"
#include "core/common/FunkcHotkey.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/BackupCommand.h"
#include "core/options/LoginSettings.h"
#include "core/options/UserSettings.h"
#include "core/options/options.h"
#include "core/users/changepass.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/commands/mainClinicalButtons.h"
#include "mainwindow/editing/RefSrcPanel.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/dialogAddPatient.h"
#include "mainwindow/pages/CheckupPage.h"
#include "mainwindow/pages/InfoPage.h"
#include "mainwindow/pages/LaboratoryPage.h"
#include "mainwindow/pages/SurgeryPage.h"
#include "mainwindow/pages/VaccinationPage.h"
#include "platform/db/TDataSource.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/TDBDateTimePicker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolBar>

namespace {

const QString DeleteQuestion = QStringLiteral("Vai vēlaties dzēst ierakstu?");

// Where a new row of a page puts the focus: the control, unless the focus
// already lies in the group box (no group: always the control).
struct FocusDefault {
    TOEDataSet* DataSet;
    QWidget* Group;
    QWidget* Control;
};
QList<FocusDefault> FocusDefaults(const TDM1& dm, const TfmMain& window)
{
    const auto* checkup = window.RecordPage<TCheckupPage>();
    const auto* surgery = window.RecordPage<TSurgeryPage>();
    const auto* vaccination = window.RecordPage<TVaccinationPage>();
    return {
        {dm.setCheckup, checkup->Group(), checkup->Diagnosis()},
        {dm.setSurgery, surgery->Group(), surgery->Diagnosis()},
        {dm.setVaccination, vaccination->Group(), vaccination->Vaccine()},
    };
}

// The date pickers that are usable only while their page has a row.
QMultiMap<const TOEDataSet*, QWidget*> PagePickers(const TDM1& dm, const TfmMain& window)
{
    const auto* laboratory = window.RecordPage<TLaboratoryPage>();
    return {
        {dm.setLaboratory, laboratory->OrderDate()},
        {dm.setLaboratory, laboratory->DoneDate()},
        {dm.setVaccination, window.RecordPage<TVaccinationPage>()->Date()},
    };
}

bool IsTextControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QComboBox*>(w);
}

} // namespace

void TfmMain::OpenPrescriptionWriter()
{
    TfmPrescribe form(*m_module.Hdbc1, *m_module.setPatient, *m_module.setCheckup, this);
    form.LoadPrescriptionTypes();
    FillSectionList(form.slbTemp, QStringLiteral("temp_prescribe"));
    form.exec();
}

TfmDialogDiagTree* TfmMain::Classifier()
{
    return fmDialogDiagTree;
}

TfmPhotos* TfmMain::PhotoComparison()
{
    return fmPhotos;
}

void TfmMain::SetupRecordCommands()
{
    auto* toolBar = addToolBar(QStringLiteral("Dati"));
    toolBar->setObjectName(QStringLiteral("tbData"));
    DBNavigator1 = new TDBNavigator(QStringLiteral("DBNavigator1"), toolBar);
    toolBar->addWidget(DBNavigator1);
    DBNavigator1->BeforeAction = [this](TDBNavigator::Button button) { return DBNavigator1BeforeAction(button); };

    actDBInsert = new QAction(QStringLiteral("&Jauns"), this);
    actDBInsert->setObjectName(QStringLiteral("actDBInsert"));
    actDBInsert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(actDBInsert, &QAction::triggered, this, [this] { RunGuarded([this] { actDBInsertExecute(); }); });
    actDBPost = new QAction(QStringLiteral("&Saglabāt"), this);
    actDBPost->setObjectName(QStringLiteral("actDBPost"));
    actDBPost->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actDBPost, &QAction::triggered, this, [this] { RunGuarded([this] { actDBPostExecute(); }); });
    m_dataMenu->insertAction(miCopySource, actDBInsert);
    m_dataMenu->insertAction(miCopySource, actDBPost);
    addAction(actDBInsert);
    addAction(actDBPost);
    connect(DBNavigator1, &TDBNavigator::changed, this, [this] {
        actDBPostUpdate();
        actDBInsertUpdate();
    });
    actDBPostUpdate();
    actDBInsertUpdate();

    qApp->installEventFilter(this);
}

void TfmMain::miUserWizardClick()
{
    // The wizard may log another user in: an edit of this one is settled
    // first (saved, or dropped with No), or the wizard does not start.
    if (!QuerySaveChanges())
        return;
    if (TOEDataSet* set = DBNavigator1->DataSet(); set && set->IsEditing())
        set->Cancel();
    // A completed wizard logs the new user in; a cancelled one changes nothing.
    if (RunNewUserWizard())
        LogIn();
}

void TfmMain::miPasswordClick()
{
    TfmChangePass dialog(this);
    dialog.Hdbc1 = m_module.Hdbc1;
    dialog.exec();
}

void TfmMain::miOptions1Click()
{
    if (!fmOptions)
        return;
    fmOptions->ExecOnUserSettings();
}

// ---------------------------------------------------------------- navigator and actions

void TfmMain::SetNavigatorSource(TDataSource* source)
{
    DBNavigator1->SetDataSource(source);
    // The count follows the rows the shown page adds, deletes and reads
    // anew; the rows held are those its query yields.
    disconnect(m_recordCountLink);
    if (TOEDataSet* set = source ? source->DataSet() : nullptr) {
        m_recordCountLink = connect(set, &TOEDataSet::rowsReset, this, [this, set] {
            if (set->Active())
                ShowRecordCount(set->RowCount());
        });
    }
}

TDataSource* TfmMain::NavigatorSource() const
{
    return DBNavigator1->DataSource();
}

bool TfmMain::DBNavigator1BeforeAction(int button)
{
    if (button != TDBNavigator::nbDelete)
        return true;
    // No is the default: one Enter too many does not delete a patient and
    // all of the patient's records.
    return AppMessageBox::show(DeleteQuestion, AppMessageBox::Icon::Question, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No, this)
        == QMessageBox::Yes;
}

void TfmMain::actDBPostUpdate()
{
    const TOEDataSet* set = DBNavigator1->DataSet();
    actDBPost->setEnabled(NavigatorSource() ? !set || set->State() != dsBrowse : PlannerEditing);
}

void TfmMain::actDBPostExecute()
{
    actDBPostUpdate();
    if (!actDBPost->isEnabled())
        return;
    if (PlannerEditing)
        m_calendar->StoreEdit();
    else
        DBNavigator1->BtnClick(TDBNavigator::nbPost);
    actDBPostUpdate();
}

void TfmMain::actDBInsertUpdate()
{
    const TOEDataSet* set = DBNavigator1->DataSet();
    actDBInsert->setEnabled(set && set->State() == dsBrowse && set->CanModify());
}

void TfmMain::actDBInsertExecute()
{
    actDBInsertUpdate();
    if (actDBInsert->isEnabled())
        DBNavigator1->BtnClick(TDBNavigator::nbInsert);
}

void TfmMain::InsertRecord()
{
    actDBInsert->trigger();
}

void TfmMain::SetPlannerEditing(bool editing)
{
    PlannerEditing = editing;
    actDBPostUpdate();
}

// ---------------------------------------------------------------- hot keys

bool TfmMain::HotKeyDown(QWidget* control, QKeyEvent* event)
{
    if (!control || control == Edit1)
        return false;
    return InsertHotkeyText(control, *event, m_module.Hdbc1);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The text controls of the pages, whichever page built them.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* control = static_cast<QWidget*>(watched);
        if (IsTextControl(control) && pcMain->isAncestorOf(control)) {
            bool used = true; // a hot key whose text cannot go in is used up all the same
            RunGuarded([&] { used = HotKeyDown(control, static_cast<QKeyEvent*>(event)); });
            if (used)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the data module's rules

bool TfmMain::PatientListShown() const
{
    return ActivePageTag() == PatientsPageTag;
}

std::optional<TNewPatient> TfmMain::AskNewPatient()
{
    TfmDlgAddPatient dialog(*m_module.Hdbc1, this);
    connect(&dialog, &TfmDlgAddPatient::existingPatientChosen, this, [this](int pacid) {
        // The list is inserting the new patient: that row goes first, or
        // moving would post it.
        m_module.setPatient->Cancel();
        m_module.setPatient->Locate(QStringLiteral("Pacid"), pacid);
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return TNewPatient{dialog.Last(), dialog.First(), dialog.PersonalCode(), dialog.IsMale()};
}

bool TfmMain::DiskEditFocused(const TOEDataSet* dataSet) const
{
    // The photo disk-number edits of the check-up and manipulation pages.
    const QWidget* edit = nullptr;
    if (dataSet == m_module.setCheckup)
        edit = RecordPage<TCheckupPage>()->PhotoDisk();
    else if (dataSet == m_module.setSurgery)
        edit = RecordPage<TSurgeryPage>()->PhotoDisk();
    return edit && QApplication::focusWidget() == edit;
}

QString TfmMain::FirstVaccineType() const
{
    const QComboBox* vaccines = RecordPage<TVaccinationPage>()->Vaccine();
    return vaccines->count() > 0 ? vaccines->itemText(0) : QStringLiteral("Citas potes");
}

void TfmMain::ConnectRecordRules()
{
    if (m_module.property("fmMainConnected").toBool())
        return;
    m_module.setProperty("fmMainConnected", true);

    m_module.SetHost(this);

    connect(&m_module, &TDM1::newRecordStarted, this,
        [focusDefaults = FocusDefaults(m_module, *this)](TOEDataSet* set) {
            for (const FocusDefault& f : focusDefaults) {
                if (set != f.DataSet)
                    continue;
                if (f.Group)
                    TDM1::FocusGroupDefault(f.Group, f.Control);
                else if (f.Control->isEnabled() && f.Control->isVisible())
                    f.Control->setFocus();
            }
        });
    connect(&m_module, &TDM1::recordControlsEnabled, this, [this](TOEDataSet* set, bool enabled) {
        if (set == m_module.setCheckup)
            CheckupEnableAll(enabled);
        else if (set == m_module.setSurgery)
            SurgeryEnableAll(enabled);
    });
    connect(&m_module, &TDM1::recordDateEnabled, this,
        [pickers = PagePickers(m_module, *this)](TOEDataSet* set, bool enabled) {
            for (QWidget* picker : pickers.values(set))
                picker->setEnabled(enabled);
        });
    connect(&m_module, &TDM1::vaccinationAgeChanged, RecordPage<TVaccinationPage>()->Age(), &QLabel::setText);
    connect(&m_module, &TDM1::pageCaptionChanged, this, [this](int tag, const QString& caption) {
        if (QAbstractButton* button = PageButton(tag))
            button->setText(caption);
    });
}

// ---------------------------------------------------------------- login

void TfmMain::LoadUserOptions()
{
    SetUserSettings(ReadLoginSettings(CurrentUser, m_module.HdbcDati));
    MyRegistry reg;
    reg.OpenSection(UserSection() + QStringLiteral("\\Calendar"));
    m_calendar->FillCalendarTabs(reg.ReadInteger(QStringLiteral("ActiveTab"), 0));
    // The form holds what was read, as the menu will show it.
    if (fmOptions)
        fmOptions->ShowUserSettings();
}

void TfmMain::ApplyUserOptions()
{
    {
        // Read nothing: the tool bar layout keeps its section.
        MyRegistry reg;
        reg.OpenSection(UserSection() + QStringLiteral("\\CoolBar"));
    }
    ApplyUserSettings();
    if (fmOptions)
        connect(fmOptions, &TfmOptions::patientsChanged, this, &TfmMain::OptionsPatientsChanged, Qt::UniqueConnection);
    // The reference sources, read from this login's database.
    FillSectionList(m_infoPage->RefSources()->slbRefSrc, QStringLiteral("temp_ref_src"));
}

void TfmMain::FillSectionList(TSectionListBox* list, const QString& table)
{
    if (list)
        FillSectionListFromTable(list, table, m_module.Hdbc1);
}

void TfmMain::OptionsPatientsChanged()
{
    ReopenPatientList(CurrentPatientKey());
}

void TfmMain::FinishLogIn()
{
    if (UserSettings().IsAutoBackup())
        MakeUserBackup(true, this);
    m_clinical->CheckVaccinationReminder();
}

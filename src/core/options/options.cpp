/*
 * The options form: ten pages of controls for the current user's settings, built in the
 * constructor. At login, LoadSettings reads the stored values, shows them, takes back what the
 * controls hold and records that as both the stored and the current settings. On OK, the form
 * saves the hot key being edited, the working hours and the colleague calendars. It then writes
 * only the values that differ from the stored record, replaces the current settings, applies them
 * and closes. Rejecting only closes the hot keys.
 */
#include "core/options/options.h"
#include "core/common/DialogButtons.h"

#include "core/common/FunkcHotkey.h"
#include "core/common/Funkc_file.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/LoginSettings.h"
#include "core/options/ShortDateFormat.h"
#include "core/options/UserSettings.h"
#include "core/options/optionsSettings.h"
#include "core/options/optionsWidgets.h"
#include "platform/text/LatvianLocale.h"
#include "platform/widgets/AppMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

TfmOptions* fmOptions = nullptr;

namespace {

const QString MsgNotANumber = QStringLiteral("Nav korekts skaitlis.");
const QString TitleBackupDir = QStringLiteral("Izvēlieties rezerves kopijas direktoriju");
const QString TitlePhotoDir = QStringLiteral("Izvēlieties fotogrāfiju disku vai direktoriju");
const QString TitleDatabaseDir = QStringLiteral("Izvēlieties datubāzes direktoriju");
const QString FilterConsentHeader = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|Text Document (*.txt)|*.txt");
const QString AskProfileFolder = QStringLiteral("Vai esat pārliecināts mainīt datubāzes direktoriju uz:\n\"%1\" ?");
const QString InfoProfileFolder = QStringLiteral(
    "Datubāzes direktorija nomainīta uz:\n\"%1\".\nProgramma ir jāpārstartē lai izmaiņas stātos spēkā.");

// The folder browse of the program, started at the edit's folder; a chosen
// folder replaces the edit's text.
void browseInto(QWidget* parent, const QString& title, QLineEdit* edit)
{
    QString folder = edit->text();
    if (BrowseForFolder(parent, title, folder, folder))
        edit->setText(folder);
}

// Does the same for a folder shown in a label.
void browseInto(QWidget* parent, const QString& title, QLabel* label)
{
    QString folder = label->text();
    if (BrowseForFolder(parent, title, folder, folder))
        label->setText(folder);
}

} // namespace

QString HotkeyKeyText(int key, Qt::KeyboardModifiers modifiers)
{
    // A key that HotkeyText names gives that text directly. With only modifiers pressed, the
    // fallback below gives a prefix; if that prefix ends in "+", DBEdit1KeyUp later replaces it
    // with "None".
    const QString text = HotkeyText(HotkeyVirtualKey(key, modifiers), modifiers);
    if (!text.isEmpty())
        return text;
    // Only the modifiers so far: their prefix, as the key text of any key
    // without its character.
    return HotkeyText(Qt::Key_A, modifiers).chopped(1);
}

TfmOptions::TfmOptions(TDM1* module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
{
    setObjectName(QStringLiteral("fmOptions"));
    // Without a module, Hdbc1 and Hdbc2 are left untouched and ReferenceDatabase returns null.
    if (module) {
        Hdbc1 = module->Hdbc1;
        Hdbc2 = module->Hdbc2;
    }
    setWindowTitle(QStringLiteral("Opcijas"));
    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    // All ten page tabs stay in view: the form is as wide as they need.
    pcOptions->setUsesScrollButtons(false);
    pcOptions->tabBar()->setExpanding(false);
    BuildBackupPage();
    BuildHotKeysPage();
    BuildOptions1Page();
    BuildPhotosPage();
    BuildCalendarPage();
    BuildPrescribePage();
    BuildConsentPage();
    BuildNetworkPage();
    BuildRefSrcPage();
    BuildInfoPage();
    pcOptions->setCurrentWidget(tsInfo);

    auto* buttons = MakeOkCancelButtons(this, QStringLiteral("btOk"), QStringLiteral("btCancel"), btOk, btCancel);
    // OK closes only through btOkClick, which may refuse.
    connect(btOk, &QPushButton::clicked, this, [this] { RunGuarded([this] { btOkClick(); }); });
    // Rejecting, by Cancel or Escape, runs only CloseHotkeys here; saving happens only through
    // btOkClick.
    connect(this, &QDialog::rejected, this, &TfmOptions::CloseHotkeys);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sets the enabled states before any settings are shown; ShowSettings later sets them again
    // from the shown values.
    cbAutoBackupClick();
    cbIncludeOldName->setEnabled(false);
}

TfmOptions::~TfmOptions() = default;

THdbc* TfmOptions::ReferenceDatabase() const
{
    // The source of the speciality list; null without a data module.
    return m_module ? m_module->HdbcDati : nullptr;
}

// --- login ------------------------------------------------------------------

void TfmOptions::LoadSettings()
{
    // Only the table's values come from the store; the specialities and colleague calendars are
    // taken from what the form already holds.
    TUserSettings read = ReadUserSettings(CurrentUser);
    read.SetDocSpecialities(ShownDocSpecialities());
    read.SetCalendarUsers(CalendarUsers());
    ShowSettings(read);
    // A stored value that a control cannot hold (an index past its list, a
    // number beyond its range) counts as what the control shows.
    TakeSettingValues(this, read);
    // Recorded after TakeSettingValues, so the stored record matches what the controls hold and
    // the first OK writes only real edits.
    StoredUserSettings().values = read.Values();
    SetUserSettings(read);
}

void TfmOptions::ApplySettings()
{
    // Grids and date pickers follow at once.
    ApplyUserSettings();
    // Emitted after the shared notice, for the form's own listeners.
    emit settingsApplied();
}

TUserSettings TfmOptions::EditedSettings() const
{
    // Starts from the current settings, so any value that TakeSettingValues does not take over
    // keeps its current value.
    TUserSettings edited = UserSettings();
    edited.SetDocSpecialities(ShownDocSpecialities());
    edited.SetCalendarUsers(CalendarUsers());
    TakeSettingValues(this, edited);
    return edited;
}

void TfmOptions::ShowSettings(const TUserSettings& settings)
{
    // The week-start list holds the system's short names of Sunday and Monday.
    const QLocale& locale = LatvianLocale();
    // Refilled on each show. Index 0 is always Sunday and index 1 Monday, which matches
    // WeekStartIndex.
    cbWeekStartWith->clear();
    cbWeekStartWith->addItems({locale.dayName(7, QLocale::ShortFormat), locale.dayName(1, QLocale::ShortFormat)});
    // The lists are filled before ShowSettingValues, so that an index value such as the speciality
    // or the week start can select an existing item.
    FillDocSpecialities(settings.DocSpecialities());
    ShowCalendarUsers(settings.CalendarUsers());
    ShowSettingValues(this, settings);
    // The enabled states follow the shown check boxes. cbRenamePhotoClick is not called, so the
    // shown old-name choice is kept rather than cleared.
    cbAutoBackupClick();
    cbIncludeOldName->setEnabled(cbRenamePhoto->isChecked());
    // The folder edit shows the current profile folder, and Button8, which writes it, starts
    // disabled.
    edNetworkPath->setText(CurrentProfileFolder);
    Button8->setEnabled(false);
}

void TfmOptions::ShowUserSettings()
{
    LoadWorkTime();
    ShowSettings(UserSettings());
}

int TfmOptions::ExecOnUserSettings()
{
    ShowUserSettings();
    return exec();
}

// --- OK -----------------------------------------------------------------------

bool TfmOptions::SaveSettings()
{
    // If either save fails, the form switches to the calendar page and no user value is written.
    if (!SaveWorkTime() || !SaveCalendarUsers()) {
        pcOptions->setCurrentWidget(tsCalendar);
        return false;
    }
    const TUserSettings edited = EditedSettings();
    // Compares against the record kept since login, which this call updates in place.
    WriteChangedUserSettings(CurrentUser, edited, StoredUserSettings().values);
    SetUserSettings(edited);
    return true;
}

void TfmOptions::btOkClick()
{
    // A hot key being edited is saved, or the form stays on its page.
    if (!PostHotkeys() || !SaveSettings())
        return;
    CloseHotkeys();
    // The grids and date pickers show dates in the new format at once.
    ApplySettings();
    accept();
}

void TfmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Hot keys are opened on every show and closed by OK or by rejecting. Button8 is disabled
    // again on each show.
    OpenHotkeys();
    Button8->setEnabled(false);
}

// --- small commands --------------------------------------------------------------

void TfmOptions::cbAutoBackupClick()
{
    // The interval list is usable only while automatic backup is checked.
    cbAutoBackupType->setEnabled(cbAutoBackup->isChecked());
}

void TfmOptions::cbRenamePhotoClick()
{
    cbIncludeOldName->setEnabled(cbRenamePhoto->isChecked());
    // Any change of the rename option clears the old-name option, whichever way the rename box
    // went.
    cbIncludeOldName->setChecked(false);
}

bool TfmOptions::Edit5Exit()
{
    bool ok = false;
    // Blanks are trimmed first. For example, " 12 " passes, while "-1", "" or "1.5" show the error
    // and put the focus back on the edit.
    const int number = Edit5->text().trimmed().toInt(&ok);
    if (ok && number >= 0)
        return true;
    AppMessageBox::error(MsgNotANumber, this);
    Edit5->setFocus();
    return false;
}

void TfmOptions::Button2Click()
{
    browseInto(this, TitleBackupDir, edBackup);
}

void TfmOptions::Button5Click()
{
    // The label changes only when the choice returns true, and then to the file it returned.
    QString file = Label10->text();
    if (ChooseOpenProgram(this, file))
        Label10->setText(file);
}

void TfmOptions::Button6Click()
{
    browseInto(this, TitlePhotoDir, Label13);
}

void TfmOptions::Button9Click()
{
    QString file = Edit1->text();
    if (ChooseOpenFile(this, file, FilterConsentHeader))
        Edit1->setText(file);
}

void TfmOptions::Button10Click()
{
    QString file = Edit2->text();
    if (ChooseOpenPicture(this, file))
        Edit2->setText(file);
}

void TfmOptions::Button1Click()
{
    browseInto(this, TitleDatabaseDir, edNetworkPath);
}

void TfmOptions::Button8Click()
{
    // Only after a yes is the folder written, as ProfileFolder under the user's section. The
    // running program keeps its folder until a restart, as the message says.
    const QString folder = edNetworkPath->text();
    if (!AppMessageBox::askYesNo(AskProfileFolder.arg(folder), this))
        return;
    MyRegistry reg;
    reg.OpenSection(UserSection(CurrentUser));
    reg.WriteString(QStringLiteral("ProfileFolder"), folder);
    AppMessageBox::information(InfoProfileFolder.arg(folder), this);
}

// --- key capture -------------------------------------------------------------------

bool TfmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses and releases in the hot key edit are consumed so the edit never types them; they
    // become hot key text instead. Focus loss is handled here and then still passed on.
    if (watched == DBEdit1) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            DBEdit1KeyDown(key->key(), key->modifiers());
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            DBEdit1KeyUp();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            DBEdit1Exit();
    } else if (watched == Edit5 && event->type() == QEvent::FocusOut) {
        Edit5Exit();
    }
    return QDialog::eventFilter(watched, event);
}

void TfmOptions::DBEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    QString text = HotkeyKeyText(key, modifiers);
    // A text shorter than two characters, including an empty one, counts as no key and is stored
    // as "None".
    if (text.size() < 2)
        text = QStringLiteral("None");
    StoreHotkeyKey(text);
}

void TfmOptions::DBEdit1KeyUp()
{
    const QString key = DBEdit1->text();
    // On release, an empty text or a bare modifier prefix ending in "+" means no key was
    // completed, so "None" is stored.
    if (key.isEmpty() || key.endsWith(QLatin1Char('+')))
        StoreHotkeyKey(QStringLiteral("None"));
}

void TfmOptions::DBEdit1Exit()
{
    // Leaving the edit finishes a half-typed key in the same way as a key release.
    DBEdit1KeyUp();
}

void TfmOptions::FillDocSpecialities(const QList<QPair<QString, QString>>& specialities)
{
    auto* model = static_cast<QStandardItemModel*>(ccbDocSpec->model());
    // The chosen index is kept across the refill while it still fits; for example, index 4 with
    // three new rows becomes -1, which means no choice.
    const int index = ccbDocSpec->currentIndex();
    model->removeRows(0, model->rowCount());
    for (const auto& [code, name] : specialities)
        model->appendRow({new QStandardItem(code), new QStandardItem(name)});
    ccbDocSpec->setCurrentIndex(index < model->rowCount() ? index : -1);
}

QList<DocSpeciality> TfmOptions::ShownDocSpecialities() const
{
    QList<DocSpeciality> specialities;
    // Takes the code from column 0 and the name from column 1 of each row, in list order, which is
    // the order the Spec index points into.
    const QAbstractItemModel* model = ccbDocSpec->model();
    for (int r = 0; r < model->rowCount(); ++r)
        specialities.append({model->index(r, 0).data().toString(), model->index(r, 1).data().toString()});
    return specialities;
}

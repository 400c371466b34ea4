#include "core/options/options.h"
#include "core/common/DialogButtons.h"

#include "core/common/FunkcHotkey.h"
#include "core/common/Funkc_file.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/optionsSettings.h"
#include "core/options/optionsWidgets.h"
#include "platform/text/LatvianLocale.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/DisplayDateFormat.h"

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

const QStringList FamilyDoctorCodes = {QStringLiteral("P02"), QStringLiteral("P021"), QStringLiteral("P027")};

const QString MsgNotANumber = QStringLiteral("Nav korekts skaitlis.");
const QString TitleBackupDir = QStringLiteral("Izvēlieties rezerves kopijas direktoriju");
const QString TitlePhotoDir = QStringLiteral("Izvēlieties fotogrāfiju disku vai direktoriju");
const QString TitleDatabaseDir = QStringLiteral("Izvēlieties datubāzes direktoriju");
const QString FilterConsentHeader = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|Text Document (*.txt)|*.txt");
const QString AskProfileFolder = QStringLiteral("Vai esat pārliecināts mainīt datubāzes direktoriju uz:\n\"%1\" ?");
const QString InfoProfileFolder = QStringLiteral(
    "Datubāzes direktorija nomainīta uz:\n\"%1\".\nProgramma ir jāpārstartē lai izmaiņas stātos spēkā.");

QChar& dateSeparator()
{
    static QChar separator = QLatin1Char('.');
    return separator;
}

// The folder browse of the program, started at the edit's folder; a chosen
// folder replaces the edit's text.
void browseInto(QWidget* parent, const QString& title, QLineEdit* edit)
{
    QString folder = edit->text();
    if (BrowseForFolder(parent, title, folder, folder))
        edit->setText(folder);
}

void browseInto(QWidget* parent, const QString& title, QLabel* label)
{
    QString folder = label->text();
    if (BrowseForFolder(parent, title, folder, folder))
        label->setText(folder);
}

} // namespace

QString ShortDateFormat()
{
    return DisplayDateFormat();
}

QChar DateSeparator()
{
    return dateSeparator();
}

QString QtDateFormatFromListText(const QString& listText)
{
    // "gggg" is the year, "mm" the month: Qt spells them "yyyy" and "MM".
    QString format = listText;
    format.replace(QLatin1Char('g'), QLatin1Char('y'));
    format.replace(QLatin1Char('m'), QLatin1Char('M'));
    return format;
}

QChar DateSeparatorFromListText(const QString& listText)
{
    const QString format = QString(listText).replace(QLatin1Char('g'), QLatin1Char('y'));
    if (format.size() < 5)
        return QLatin1Char('.');
    return format.at(2) == QLatin1Char('y') ? format.at(4) : format.at(2);
}

QString HotkeyKeyText(int key, Qt::KeyboardModifiers modifiers)
{
    const QString text = HotkeyText(HotkeyVirtualKey(key, modifiers), modifiers);
    if (!text.isEmpty())
        return text;
    // Only the modifiers so far: their prefix, as the key text of any key
    // without its character.
    return HotkeyText(Qt::Key_A, modifiers).chopped(1);
}

TfmOptions::TfmOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOptions"));
    if (DM1) {
        Hdbc1 = DM1->Hdbc1;
        Hdbc2 = DM1->Hdbc2;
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
    connect(this, &QDialog::rejected, this, &TfmOptions::CloseHotkeys);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cbAutoBackupClick();
    cbIncludeOldName->setEnabled(false);
}

TfmOptions::~TfmOptions() = default;

// --- login ------------------------------------------------------------------

void TfmOptions::LoadSettings()
{
    // The week-start list holds the system's short names of Sunday and Monday.
    const QLocale& locale = LatvianLocale();
    cbWeekStartWith->clear();
    cbWeekStartWith->addItems({locale.dayName(7, QLocale::ShortFormat), locale.dayName(1, QLocale::ShortFormat)});
    m_readSettings = ReadOptionSettings(this, CurrentUser);
    cbAutoBackupClick();
    cbIncludeOldName->setEnabled(cbRenamePhoto->isChecked());
    edNetworkPath->setText(CurrentProfileFolder);
    Button8->setEnabled(false);
}

void TfmOptions::ApplySettings()
{
    const QString listText = cbDateFormat->currentText();
    if (!listText.isEmpty()) {
        dateSeparator() = DateSeparatorFromListText(listText);
        // Grids and date pickers follow at once.
        SetDisplayDateFormat(QtDateFormatFromListText(listText));
    }
    emit settingsApplied();
}

QStringList TfmOptions::MonthHeaderDayNames() const
{
    const QLocale& locale = LatvianLocale();
    const int start = qMax(0, WeekStartIndex());
    QStringList names;
    for (int c = 0; c < 7; ++c) {
        const int weekday = (c + start) % 7; // 0 = Sunday
        names.append(locale.dayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat));
    }
    return names;
}

// --- OK -----------------------------------------------------------------------

bool TfmOptions::SaveSettings()
{
    if (!SaveWorkTime() || !SaveCalendarUsers()) {
        pcOptions->setCurrentWidget(tsCalendar);
        return false;
    }
    WriteOptionSettings(this, CurrentUser, m_readSettings);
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
    OpenHotkeys();
    Button8->setEnabled(false);
}

// --- small commands --------------------------------------------------------------

void TfmOptions::cbAutoBackupClick()
{
    cbAutoBackupType->setEnabled(cbAutoBackup->isChecked());
}

void TfmOptions::cbRenamePhotoClick()
{
    cbIncludeOldName->setEnabled(cbRenamePhoto->isChecked());
    cbIncludeOldName->setChecked(false);
}

bool TfmOptions::Edit5Exit()
{
    bool ok = false;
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
    if (text.size() < 2)
        text = QStringLiteral("None");
    StoreHotkeyKey(text);
}

void TfmOptions::DBEdit1KeyUp()
{
    const QString key = DBEdit1->text();
    if (key.isEmpty() || key.endsWith(QLatin1Char('+')))
        StoreHotkeyKey(QStringLiteral("None"));
}

void TfmOptions::DBEdit1Exit()
{
    DBEdit1KeyUp();
}

// --- derived values ------------------------------------------------------------------

QString TfmOptions::GetDocSpecCode() const
{
    const int index = ccbDocSpec->currentIndex();
    if (index < 0)
        return QString();
    return ccbDocSpec->model()->index(index, 0).data().toString();
}

QString TfmOptions::GetDocSpecName() const
{
    const int index = ccbDocSpec->currentIndex();
    if (index < 0)
        return QString();
    return ccbDocSpec->model()->index(index, 1).data().toString();
}

bool TfmOptions::IsFamilyDoctor() const
{
    return FamilyDoctorCodes.contains(GetDocSpecCode());
}

// --- getters -------------------------------------------------------------------------

QString TfmOptions::DocFirst() const
{
    return edDocFirst->text();
}
QString TfmOptions::DocLast() const
{
    return edDocLast->text();
}
QString TfmOptions::DocSocsec() const
{
    return edDocSocsec->text();
}
QString TfmOptions::DocRegNr() const
{
    return edDocRegNr->text();
}
QString TfmOptions::DocPrName() const
{
    return edDocPrName->text();
}
QString TfmOptions::DocCode() const
{
    return edDocCode->text();
}
QString TfmOptions::DocAddress() const
{
    return edDocAddress->text();
}
QString TfmOptions::DocPhone() const
{
    return edDocPhone->text();
}
QString TfmOptions::DocSlKase() const
{
    return edDocSlKase->text();
}
QString TfmOptions::DocSlKaseKods() const
{
    return edDocSlKaseKods->text();
}
QString TfmOptions::DocNodala() const
{
    return edDocNodala->text();
}
QString TfmOptions::DocDipCode() const
{
    return edDocDipCode->text();
}
QString TfmOptions::DocSKUserName() const
{
    return edDocSKTalonsUser->text();
}
int TfmOptions::PrintFontSizeIndex() const
{
    return cbPrintFontSize->currentIndex();
}
QString TfmOptions::PageFooterText() const
{
    return edFooterText->text();
}
int TfmOptions::RefSrcAddressX() const
{
    return edRefSrcAddressX->value();
}
int TfmOptions::RefSrcAddressY() const
{
    return edRefSrcAddressY->value();
}
int TfmOptions::RefSrcTitleY() const
{
    return edRefSrcTitleY->value();
}
QString TfmOptions::ImageDir() const
{
    return Label13->text();
}
QString TfmOptions::ImageViewApp() const
{
    return Label10->text();
}
int TfmOptions::PhotoDisk() const
{
    return Edit5->text().trimmed().toInt();
}
bool TfmOptions::RenamePhotoOnAdd() const
{
    return cbRenamePhoto->isChecked();
}
bool TfmOptions::IncludeOldPhotoNameOnAdd() const
{
    return cbIncludeOldName->isChecked();
}
int TfmOptions::ImageViewPercentage() const
{
    return CSpinEdit4->value();
}
int TfmOptions::ImagePrintRate() const
{
    return CSpinEdit5->value();
}
int TfmOptions::JPGSaveQuality() const
{
    return CSpinEdit6->value();
}
int TfmOptions::DialModemPort() const
{
    return cbDialPort->currentIndex();
}
int TfmOptions::DialCommand() const
{
    return cbDialCommand->currentIndex();
}
int TfmOptions::DialMode() const
{
    return cbDialMode->currentIndex();
}
QString TfmOptions::DialPrefix() const
{
    return edDialPrefix->text();
}
QString TfmOptions::MailReturnAddr() const
{
    return edMailReturnAddr->text();
}
QString TfmOptions::MailServer() const
{
    return edMailServer->text();
}
QString TfmOptions::MailUserID() const
{
    return edMailUserID->text();
}
QString TfmOptions::MailSubject() const
{
    return edMailSubject->text();
}
int TfmOptions::CalendarTimeInterval() const
{
    return seTimeInterval->value();
}
int TfmOptions::CalendarDisplayScale() const
{
    return CSpinEdit7->value();
}
bool TfmOptions::Use12HourClock() const
{
    return cb1224h->currentIndex() == 0;
}
int TfmOptions::WeekStartIndex() const
{
    return cbWeekStartWith->currentIndex();
}
bool TfmOptions::CalendarAddName() const
{
    return cbCalAddName->isChecked();
}
bool TfmOptions::IsInNetwork() const
{
    return cbNetwork->isChecked();
}
bool TfmOptions::SearchForCode() const
{
    return cbCheckCode->isChecked();
}
bool TfmOptions::CheckPatientSubRecCount() const
{
    return cbCheckPatientSubRecCount->isChecked();
}
int TfmOptions::PacDBGridAction() const
{
    return rgDBGridAction->ItemIndex();
}
int TfmOptions::DateFormatIndex() const
{
    return cbDateFormat->currentIndex();
}
QString TfmOptions::BackupDir() const
{
    return edBackup->text().trimmed();
}
bool TfmOptions::IsAutoBackup() const
{
    return cbAutoBackup->isChecked();
}
int TfmOptions::AutoBackupType() const
{
    return cbAutoBackupType->currentIndex();
}
QString TfmOptions::ConsentHeaderFile() const
{
    return Edit1->text();
}
QString TfmOptions::ConsentLogoFile() const
{
    return Edit2->text();
}
int TfmOptions::PrescriptionTop() const
{
    return edRec1Top->value();
}
int TfmOptions::PrescriptionLeft() const
{
    return edRec1Left->value();
}
int TfmOptions::PrescriptionCheckupAdd() const
{
    return rgPrescribeCheckupAdd->ItemIndex();
}

void TfmOptions::FillDocSpecialities(const QList<QPair<QString, QString>>& specialities)
{
    auto* model = static_cast<QStandardItemModel*>(ccbDocSpec->model());
    const int index = ccbDocSpec->currentIndex();
    model->removeRows(0, model->rowCount());
    for (const auto& [code, name] : specialities)
        model->appendRow({new QStandardItem(code), new QStandardItem(name)});
    ccbDocSpec->setCurrentIndex(index < model->rowCount() ? index : -1);
}

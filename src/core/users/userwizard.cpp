/*
 * Runs a five-page new-user wizard (user name, password, date format, photo folder, finish) and
 * then builds the user on disk and in the database. Next validates the current page before it
 * moves on; Back moves without checks. Finish calls CreateUser, which makes the profile folder,
 * copies the base data, checks an existing user's password, points Hdbc1 at the new database, adds
 * the user and writes the first settings. CurrentProfileFolder and CurrentUser change only when
 * every step has succeeded. A failure after Hdbc1 was moved puts it back on the previous user's
 * database and emits previousDatabaseRestored.
 */
#include "core/users/userwizard.h"

#include "core/common/Funkc_file.h"
#include "core/common/Funkc_formsize.h"
#include "core/common/MyRegistry.h"
#include "core/common/ProfileFolders.h"
#include "core/common/globals.h"
#include "core/data/Backup.h"
#include "core/errors/FailureCause.h"
#include "core/options/optionsSettings.h"
#include "core/startup/ProgramPictures.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "core/users/UserNames.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/AppMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

const QString WizardCaption = QStringLiteral("Lietotāja Pievienošana");
const QString TextHeading = QStringLiteral("Ordivale Lietotāja Pievienošanas Palīgs");
const QString TextName
    = QStringLiteral("Ievadiet Lietotāja vārdu un Īsto vārdu. Neaizmirstiet Lietotāja vārdu, jo tas būs jālieto katru "
                     "reizi programmai palaižoties");
const QString TextPassword = QStringLiteral(
    "Ievadiet Paroli un atkārtoji ievadiet Vēlreiz. Parolē ir atšķirība, vai lieto lieto lielos vai "
    "mazos burtus. Neaizmirstiet paroli, jo tā būs jāievada katru reizi kad notiks pieteikšanās darbam "
    "ar datubāzi.");
const QString TextDate = QStringLiteral("Izvēlieties vēlamo datuma formātu.");
const QString TextImage
    = QStringLiteral("Nospiediet \"...\" pogu un izvēlieties direktoriju kur tiks glabātas pacientu fotogrāfijas.");
const QString TextRename = QStringLiteral(
    "Ja izvēlēts, pēc fotogrāfijas pievienošanas, tās faila vārds tiks nomainīts uz pacienta uzvārds + "
    "pacienta vārds + unikāls numurs (rekomendēts).");
const QString TextFinish
    = QStringLiteral("Spiediet \"Beigt\" pogu lai pievienotu lietotāju un sāktu darbu kā šis lietotājs.");
const QString MsgEmptyField = QStringLiteral("Tukšs lauks \"%1\".");
const QString AskExisting = QStringLiteral("Lietotājs \"%1\" jau eksistē. Vai vēlaties turpināt?");
const QString MsgEmptyPassword = QStringLiteral("Tukšs Paroles lauks.");
const QString MsgPasswordMismatch = QStringLiteral("Paroles nesakrīt.");
const QString MsgNoPhotoFolder = QStringLiteral("Fotogrāfiju direktorija neeksistē.");
const QString MsgCopyFailed = QStringLiteral("Kļūda kopējot pamatdatus.\n%1");
const QString MsgConnectFailed = QStringLiteral("Nevar pieslēgties lietotāja datubāzei.\nKļūdas paziņojums: %1");
const QString MsgExistingUserPassword = QStringLiteral(
    "Lietotājs \"%1\" jau ir savā datubāzē ar citu paroli. Ievadiet viņa paroli; esoša lietotāja paroli var "
    "nomainīt tikai ar \"Paroles maiņa\", zinot veco paroli.");
const QString TitlePhotoFolder = QStringLiteral("Izvēlieties fotogrāfiju direktoriju");
const QString PluginsSourceFolder = QStringLiteral("plugins_source");

// The values double as stack indexes, because page() appends each page in creation order; the
// constructor must build the pages in this order, and PageNames must list the names in the same
// order.
enum WizardPage { nbpName, nbpPasswd, nbpDate, nbpImage, nbpFinish };
const QStringList PageNames = {"nbpName", "nbpPasswd", "nbpDate", "nbpImage", "nbpFinish"};

// Builds a named line edit whose length is capped at maxLength; the hint appears only while the
// field is empty.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength, const QString& hint = QString())
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setPlaceholderText(hint);
    return e;
}

QLabel* text(QWidget* parent, const QString& value)
{
    auto* label = new QLabel(value, parent);
    label->setWordWrap(true);
    return label;
}

// The page gets its object name from PageNames, so PageName() can report the current page by name;
// the vertical layout made here is the one add() casts to.
QWidget* page(QStackedWidget* stack, int index)
{
    auto* w = new QWidget(stack);
    w->setObjectName(PageNames.at(index));
    new QVBoxLayout(w);
    stack->addWidget(w);
    return w;
}

// Relies on the layout created by page(); a widget without a QVBoxLayout would make this cast
// invalid.
void add(QWidget* pageWidget, QWidget* child)
{
    static_cast<QVBoxLayout*>(pageWidget->layout())->addWidget(child);
}

// Why a file of the copy failed: its name and the cause in our words.
bool copyFailed(const QString& path, const QFileDevice& file, QString* error)
{
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), FileErrorText(file.errorString()));
    // Always false, so a caller can report a failure and return in a single statement.
    return false;
}

// Copies a file whole or not at all: into a temporary file first.
bool copyWhole(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return copyFailed(from, source, error);
    // The six X's are replaced by a unique suffix, so the temporary file sits in the target's own
    // folder and the later rename stays within one folder.
    QTemporaryFile target(to + QStringLiteral(".XXXXXX"));
    if (!target.open())
        return copyFailed(to, target, error);
    while (!source.atEnd()) {
        // Reads 1 MiB blocks (1 << 20 = 1048576 bytes), so large files are never held in memory
        // whole.
        const QByteArray block = source.read(1 << 20);
        // An empty block with an error set is a read failure; without this check the loop would
        // end as if the source had been fully copied.
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return copyFailed(from, source, error);
        // A short write, for example on a full disk, fails the copy instead of leaving a truncated
        // file.
        if (target.write(block) != block.size())
            return copyFailed(to, target, error);
    }
    if (!target.flush())
        return copyFailed(to, target, error);
    target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Any existing target is removed first so that the rename can succeed; a target that cannot be
    // removed makes the rename fail below.
    QFile::remove(to);
    if (!target.rename(to))
        return copyFailed(to, target, error);
    // Once renamed, the file is the target; with auto-remove still on, the QTemporaryFile
    // destructor would delete it. On every earlier return, auto-remove deletes the partial
    // temporary file.
    target.setAutoRemove(false);
    return true;
}

} // namespace

TfmUserWizard::TfmUserWizard(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmUserWizard"));
    setWindowTitle(WizardCaption);
    nbWizard = new QStackedWidget(this);
    nbWizard->setObjectName(QStringLiteral("nbWizard"));

    // Pages are created in WizardPage order; see the enum.
    QWidget* name = page(nbWizard, nbpName);
    auto* heading = text(name, TextHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    add(name, heading);
    add(name, text(name, TextName));
    // The name field is capped at MaxUserNameLength; the first name and surname are capped at 30
    // characters each.
    Edit1 = edit(name, "Edit1", MaxUserNameLength, QStringLiteral("Piemēram: janisb"));
    Edit4 = edit(name, "Edit4", 30, QStringLiteral("Piemēram: Jānis"));
    Edit5 = edit(name, "Edit5", 30, QStringLiteral("Piemēram: Bērziņš"));
    auto* nameFields = new QFormLayout;
    nameFields->addRow(QStringLiteral("Lietotāja vārds:"), Edit1);
    nameFields->addRow(QStringLiteral("Vārds:"), Edit4);
    nameFields->addRow(QStringLiteral("Uzvārds:"), Edit5);
    static_cast<QVBoxLayout*>(name->layout())->addLayout(nameFields);

    QWidget* passwd = page(nbWizard, nbpPasswd);
    add(passwd, text(passwd, TextPassword));
    Edit2 = edit(passwd, "Edit2", MaxPasswordLength);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = edit(passwd, "Edit3", MaxPasswordLength);
    Edit3->setEchoMode(QLineEdit::Password);
    auto* passwdFields = new QFormLayout;
    passwdFields->addRow(QStringLiteral("Parole:"), Edit2);
    passwdFields->addRow(QStringLiteral("Vēlreiz parole:"), Edit3);
    static_cast<QVBoxLayout*>(passwd->layout())->addLayout(passwdFields);

    QWidget* date = page(nbWizard, nbpDate);
    ComboBox1 = new QComboBox(date);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(DateFormatListItems());
    auto* dateFields = new QFormLayout;
    dateFields->addRow(QStringLiteral("Datuma formāts:"), ComboBox1);
    static_cast<QVBoxLayout*>(date->layout())->addLayout(dateFields);
    add(date, text(date, TextDate));

    QWidget* image = page(nbWizard, nbpImage);
    // "c:\" of the Windows program has no counterpart here: the home folder
    // is the folder that surely exists.
    Edit6 = edit(image, "Edit6", 32767);
    Edit6->setText(QDir::homePath());
    btBrowse = new QPushButton(QStringLiteral("..."), image);
    btBrowse->setObjectName(QStringLiteral("btBrowse"));
    // The browse button stays small; the folder takes the width.
    btBrowse->setMaximumWidth(btBrowse->fontMetrics().horizontalAdvance(btBrowse->text()) + 24);
    auto* folder = new QHBoxLayout;
    folder->addWidget(Edit6, 1);
    folder->addWidget(btBrowse);
    auto* imageFields = new QFormLayout;
    imageFields->addRow(QStringLiteral("Fotogrāfiju direktorija:"), folder);
    static_cast<QVBoxLayout*>(image->layout())->addLayout(imageFields);
    add(image, text(image, TextImage));
    CheckBox1 = new QCheckBox(QStringLiteral("Pievienojot nomainīt foto nosaukumu"), image);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    add(image, CheckBox1);
    add(image, text(image, TextRename));
    CheckBox2 = new QCheckBox(QStringLiteral("Pievienot veco nosaukumu"), image);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setEnabled(false);
    add(image, CheckBox2);
    lbNotRecommended = text(image, QStringLiteral("Nav rekomendēts"));
    lbNotRecommended->setEnabled(false);
    add(image, lbNotRecommended);

    QWidget* finish = page(nbWizard, nbpFinish);
    add(finish, text(finish, QStringLiteral("Beigas !")));
    add(finish, text(finish, TextFinish));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Panel);
    Image1->setFrameShadow(QFrame::Sunken);
    // The frame is at least 120 by 220 pixels; a 112-pixel square leaves a margin on the narrow
    // side once the frame and its border are counted.
    Image1->setMinimumSize(120, 220);
    // The picture keeps its proportions, centred in the tall frame.
    constexpr int PictureSide = 112;
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(
        ProgramPicture().scaled(QSize(PictureSide, PictureSide), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    btCancel = new QPushButton(QStringLiteral("Atcelt"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btBack = new QPushButton(QStringLiteral("<< &Atpakaļ"), this);
    btBack->setObjectName(QStringLiteral("btBack"));
    btNext = new QPushButton(QStringLiteral("&Nākošais >>"), this);
    btNext->setObjectName(QStringLiteral("btNext"));
    btFinish = new QPushButton(QStringLiteral("&Beigt"), this);
    btFinish->setObjectName(QStringLiteral("btFinish"));
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBack, &QPushButton::clicked, this, &TfmUserWizard::btBackClick);
    // The lambda calls btNextClick and discards its bool result.
    connect(btNext, &QPushButton::clicked, this, [this] { btNextClick(); });
    connect(btFinish, &QPushButton::clicked, this, &TfmUserWizard::btFinishClick);
    connect(btBrowse, &QPushButton::clicked, this, &TfmUserWizard::btBrowseClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfmUserWizard::CheckBox1Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btCancel);
    buttons->addStretch();
    buttons->addWidget(btBack);
    buttons->addWidget(btNext);
    buttons->addWidget(btFinish);
    auto* body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addWidget(nbWizard, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The dialog's size follows its layout and cannot be changed by the user; each page switch may
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sets the initial enabled and default state of the buttons.
    ShowPage(nbpName);
    CentreOverOwner(this);
}

void TfmUserWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts over on the first page with the first date format; the text fields keep
    // what was typed before.
    ShowPage(nbpName);
    ComboBox1->setCurrentIndex(0);
    Edit1->setFocus();
}

QString TfmUserWizard::PageName() const
{
    // Returns a PageNames entry, because page() set the object name from PageNames.
    return nbWizard->currentWidget()->objectName();
}

// On the name page Back is disabled. On the middle pages Back and Next are enabled and Next is the
// default. On the finish page Next is disabled and no longer the default, and Finish becomes
// enabled, default and focused.
void TfmUserWizard::ShowPage(int index)
{
    nbWizard->setCurrentIndex(index);
    btBack->setEnabled(index > nbpName);
    btNext->setEnabled(index < nbpFinish);
    btNext->setDefault(index < nbpFinish);
    btFinish->setEnabled(index == nbpFinish);
    if (index == nbpFinish) {
        btFinish->setDefault(true);
        btFinish->setFocus();
    }
}

bool TfmUserWizard::CheckNamePage()
{
    // Fields are checked in this order, and focus goes to the first blank one. A whitespace-only
    // value counts as blank, although the user name itself is used untrimmed.
    const std::initializer_list<std::pair<QLineEdit*, const char*>> fields
        = {{Edit1, "Lietotāja vārds"}, {Edit4, "Vārds"}, {Edit5, "Uzvārds"}};
    for (const auto& [field, caption] : fields) {
        if (field->text().trimmed().isEmpty()) {
            AppMessageBox::warning(MsgEmptyField.arg(QString::fromUtf8(caption)), this);
            field->setFocus();
            return false;
        }
    }
    const QString user = Edit1->text();
    // A non-empty text from NewUserNameConflict is the refusal message.
    if (const QString problem = NewUserNameConflict(user); !problem.isEmpty()) {
        AppMessageBox::warning(problem, this);
        Edit1->setFocus();
        return false;
    }
    // An existing profile folder only asks for confirmation, and the default button is No; a Yes
    // lets CreateUser reuse the folder, which it then never removes.
    if (QFileInfo(DefaultProfileFolder(user)).exists()) {
        const auto answer = AppMessageBox::show(AskExisting.arg(user), AppMessageBox::Icon::Warning,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this);
        if (answer != QMessageBox::Yes) {
            Edit1->setFocus();
            return false;
        }
    }
    return true;
}

bool TfmUserWizard::CheckPasswordPage()
{
    // Only the blank check trims. The comparison below is exact, so " a" and "a" do not match.
    if (Edit2->text().trimmed().isEmpty()) {
        AppMessageBox::warning(MsgEmptyPassword, this);
        Edit2->setFocus();
        return false;
    }
    if (Edit3->text() != Edit2->text()) {
        AppMessageBox::warning(MsgPasswordMismatch, this);
        Edit2->setFocus();
        return false;
    }
    return true;
}

bool TfmUserWizard::btNextClick()
{
    // The finish page reaches the default branch, which returns false because there is no further
    // page.
    const int index = nbWizard->currentIndex();
    switch (index) {
    case nbpName:
        if (!CheckNamePage())
            return false;
        ShowPage(nbpPasswd);
        Edit2->setFocus();
        return true;
    case nbpPasswd:
        if (!CheckPasswordPage())
            return false;
        ShowPage(nbpDate);
        ComboBox1->setFocus();
        return true;
    case nbpDate:
        ShowPage(nbpImage);
        Edit6->setFocus();
        return true;
    case nbpImage:
        // A path that does not exist, or that names a file, keeps the wizard on the folder page.
        if (!QFileInfo(Edit6->text()).isDir()) {
            AppMessageBox::warning(MsgNoPhotoFolder, this);
            Edit6->setFocus();
            return false;
        }
        ShowPage(nbpFinish);
        return true;
    default:
        return false;
    }
}

void TfmUserWizard::btBackClick()
{
    // Going back runs no checks, and the fields keep their values.
    if (nbWizard->currentIndex() > nbpName)
        ShowPage(nbWizard->currentIndex() - 1);
}

void TfmUserWizard::btBrowseClick()
{
    QString folder = Edit6->text();
    // The typed folder is both the starting folder and the result; the field changes only when
    // BrowseForFolder returns true.
    if (BrowseForFolder(this, TitlePhotoFolder, folder, folder))
        Edit6->setText(folder);
}

void TfmUserWizard::CheckBox1Click()
{
    // Unchecking CheckBox1 disables CheckBox2 but keeps its check mark, and WriteNewUserSettings
    // stores CheckBox2 as it stands.
    CheckBox2->setEnabled(CheckBox1->isChecked());
    lbNotRecommended->setEnabled(CheckBox1->isChecked());
}

void TfmUserWizard::btFinishClick()
{
    // Finish is only enabled on the last page, so this guard blocks a click from any other page.
    if (nbWizard->currentIndex() != nbpFinish)
        return;
    // On failure the dialog stays open, except when CreateUser has already rejected it.
    if (CreateUser())
        accept();
}

// The template database unless the folder holds a practice database, and
// every file of the prescription blanks.
bool TfmUserWizard::CopyBaseData(const QString& folder, QString* error)
{
    const QDir program(ProgramFolder());
    const QString database = QDir(folder).filePath(DefaultDatabaseFile);
    // An existing practice database in the folder is kept as it is; only a missing one is created
    // from the template.
    if (!QFileInfo::exists(database)) {
        const QString templateFile = program.filePath(DefaultDatabaseFile);
        if (!QFileInfo(templateFile).isFile()) {
            *error
                = QStringLiteral("Nav atrasta datubāzes sagatave \"%1\".").arg(QDir::toNativeSeparators(templateFile));
            return false;
        }
        if (!copyWhole(templateFile, database, error))
            return false;
        // Group access is given only to a database copied here, not to one that was already there.
        GiveDatabaseFileGroupAccess(database);
    }
    const QString plugins = QDir(folder).filePath(QStringLiteral("plugins"));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(plugins)) {
        *error = QStringLiteral("Nevar izveidot direktoriju \"%1\".").arg(QDir::toNativeSeparators(plugins));
        return false;
    }
    const QDir source(program.filePath(PluginsSourceFolder));
    // Only plain files are copied, including hidden and system ones; subfolders are skipped. A
    // missing source folder yields an empty list, and the copy still succeeds.
    const auto files = source.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        // A same-named file in plugins is replaced, and the first failed file stops the copy with
        // its error.
        if (!copyWhole(file.absoluteFilePath(), QDir(plugins).filePath(file.fileName()), error))
            return false;
    }
    return true;
}

// An existing user keeps the password: the wizard goes on only with it.
bool TfmUserWizard::CheckExistingUserPassword(const QString& database)
{
    // A separate connection is used, so Hdbc1 stays on the current user's database during the
    // check.
    THdbc probe;
    probe.Attributes = {QStringLiteral("DBQ=") + database};
    QString stored;
    try {
        // The check passes when ReadStoredPassword returns false, or when the typed password
        // verifies against the stored one.
        if (!ReadStoredPassword(&probe, Edit1->text(), &stored) || VerifyPassword(Edit2->text(), stored))
            return true;
    } catch (const EODBC&) {
        return true; // the connection failure is reported where the user is entered
    }
    AppMessageBox::warning(MsgExistingUserPassword.arg(Edit1->text()), this);
    // Sends the user back to the password page with the password selected, so a retry replaces it.
    ShowPage(nbpPasswd);
    Edit2->selectAll();
    Edit2->setFocus();
    return false;
}

bool TfmUserWizard::CreateUser()
{
    const QString user = Edit1->text();
    const QString folder = DefaultProfileFolder(user);
    // This is decided before mkpath, so a folder that existed before this run is never removed,
    // even on failure.
    const bool madeFolder = !QFileInfo::exists(folder);
    // Nothing half made stays behind: a folder this run made goes again.
    auto removeMadeFolder = [&] {
        if (madeFolder)
            QDir(folder).removeRecursively();
    };

    QString error;
    if (!QDir().mkpath(folder)) {
        AppMessageBox::error(MsgCopyFailed.arg(QStringLiteral("Nevar izveidot direktoriju \"%1\".")
                                                   .arg(QDir::toNativeSeparators(folder))),
            this);
        return false;
    }
    // Copying comes before any change to Hdbc1, so a copy failure needs only the folder cleanup.
    if (!CopyBaseData(folder, &error)) {
        removeMadeFolder();
        AppMessageBox::error(MsgCopyFailed.arg(error), this);
        return false;
    }

    const QString database = QDir(folder).filePath(DefaultDatabaseFile);
    // On a refused password the wizard returns to the password page, and Hdbc1 has not yet moved.
    if (!CheckExistingUserPassword(database))
        return false;
    // The connection is put back on the database under CurrentProfileFolder, which still names the
    // previous user because it changes only at the end. The connection is not reopened here.
    const auto restorePreviousDatabase = [&] {
        Hdbc1->Disconnect();
        Hdbc1->Attributes = {QStringLiteral("DBQ=") + QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile)};
        removeMadeFolder();
        emit previousDatabaseRestored();
    };
    // The connection is closed before its target changes, so the next use of Hdbc1 opens the new
    // database.
    Hdbc1->Disconnect();
    Hdbc1->Attributes = {QStringLiteral("DBQ=") + database};
    try {
        AddUserWhenMissing(Hdbc1, user, Edit2->text());
    } catch (const EODBC& e) {
        AppMessageBox::error(MsgConnectFailed.arg(DatabaseErrorText(e)), this);
        restorePreviousDatabase();
        // A database failure closes the wizard with Cancel. A settings failure below leaves it
        // open.
        reject();
        return false;
    }
    // Settings that cannot be stored (a full disk) would leave a user the
    // next start does not know: the wizard stays with what was typed.
    try {
        WriteNewUserSettings(user);
    } catch (const ESettingsWrite& e) {
        AppMessageBox::error(e.Message(), this);
        restorePreviousDatabase();
        return false;
    }
    // These are assigned last, so every earlier failure leaves the previous user current.
    CurrentProfileFolder = folder;
    CurrentUser = user;
    return true;
}

void TfmUserWizard::WriteNewUserSettings(const QString& user)
{
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Options"));
    // Written first, so the new user becomes the one remembered as last.
    reg.WriteString(QStringLiteral("LastUser"), user);
    reg.OpenSection(UserSection(user));
    // The date format is stored as its position in DateFormatListItems, not as the format text.
    reg.WriteInteger(QStringLiteral("DateFormat"), ComboBox1->currentIndex());
    reg.WriteString(QStringLiteral("ImageDir"), Edit6->text());
    reg.WriteBool(QStringLiteral("RenamePhotoOnAdd"), CheckBox1->isChecked());
    reg.WriteBool(QStringLiteral("IncludeOldPhotoNameOnAdd"), CheckBox2->isChecked());
    // The names go to a subsection of the user's own section.
    reg.OpenSection(UserSection(user) + QStringLiteral("\\Info"));
    reg.WriteString(QStringLiteral("First"), Edit4->text());
    reg.WriteString(QStringLiteral("Last"), Edit5->text());
}

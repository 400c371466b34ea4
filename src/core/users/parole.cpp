/*
 * The login dialog. The typed name is checked with UserNameProblem, and the profile folder comes
 * from the user's settings section or the default. The user's stored hash is then read from that
 * folder's database through Hdbc1 and verified. LogIn returns either a dialog result or StayOpen,
 * and btOkClick ends the dialog only for a real result. OpenUserDatabase repeats while the
 * database cannot be opened, offering the default folder, a new user or another try; CurrentUser
 * and CurrentProfileFolder are set along the way.
 */
#include "core/users/parole.h"
#include "core/common/DialogButtons.h"

#include "core/common/Funkc_formsize.h"
#include "core/common/MyRegistry.h"
#include "core/common/ProfileFolders.h"
#include "core/common/globals.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "core/users/UserNames.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString LoginCaption = QStringLiteral("Pieteikšanās");
const QString MsgCannotOpen
    = QStringLiteral("Nevar atvērt lietotāja datubāzi. Ja tā ir tīklā, pārbaudiet tīkla savienojumu.\n"
                     "Vai vēlaties atvērt datubāzi pēc noklusēšanas?\n"
                     "Nospiediet 'Yes', lai mēģinātu atvērt datubāzi pēc noklusēšanas.\n"
                     "Nospiediet 'No', lai veidotu jaunu lietotāju.\n"
                     "Nospiediet 'Cancel', lai mēģinātu vēlreiz.");
const QString MsgWrongPassword = QStringLiteral("Parole nav pareiza. Mēģiniet vēlreiz.");

} // namespace

TfmParole::TfmParole(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmParole"));
    setWindowTitle(LoginCaption);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(MaxUserNameLength);
    // Prefilled with the last user, so showEvent puts the focus on the password.
    Edit1->setText(CurrentUser);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(MaxPasswordLength);
    Edit2->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Lietotājs"), Edit1);
    fields->addRow(QStringLiteral("&Parole"), Edit2);

    auto* buttons = MakeOkCancelButtons(this, QStringLiteral("btOk"), QStringLiteral("btCancel"), btOk, btCancel);
    connect(btOk, &QPushButton::clicked, this, &TfmParole::btOkClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOverOwner(this);
}

void TfmParole::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Edit2->setFocus();
}

void TfmParole::FocusUserName()
{
    Edit1->selectAll();
    Edit1->setFocus();
}

void TfmParole::btOkClick()
{
    const int result = LogIn();
    // StayOpen keeps the dialog up after a message; Accepted and mrYes end it.
    if (result != StayOpen)
        done(result);
}

// Points the connection at the profile folder's database and reads the
// user's stored password, asking what to do while the database cannot be
// opened. False when the dialog ends or stays (result says which).
bool TfmParole::OpenUserDatabase(bool* found, QString* stored, int* result)
{
    for (;;) {
        // The connection is dropped before its attributes change, on the first pass and on each
        // retry.
        Hdbc1->Disconnect();
        Hdbc1->Attributes = {QStringLiteral("DBQ=") + QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile)};
        try {
            *found = ReadStoredPassword(Hdbc1, CurrentUser, stored);
            return true;
        } catch (const EODBC& e) {
            // A damaged file is named before the usual question, which
            // still offers the default folder or a new user.
            if (e.NativeError == EODBC::DamagedFile)
                AppMessageBox::error(DriverMessageText(e), this);
        }
        switch (AppMessageBox::show(MsgCannotOpen, AppMessageBox::Icon::Question,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, this)) {
        case QMessageBox::Yes:
            // Yes retries with the default folder; if that fails too, the same question comes
            // again.
            CurrentProfileFolder = DefaultProfileFolder(CurrentUser);
            break;
        case QMessageBox::No:
            *result = mrYes;
            return false;
        // Cancel, or any other answer, keeps the login open with the name selected.
        default:
            FocusUserName();
            *result = StayOpen;
            return false;
        }
    }
}

int TfmParole::LogIn()
{
    // Set before any check, so CurrentUser holds the typed name even when the login fails.
    CurrentUser = Edit1->text();
    // A name that could not have been made (it would lead out of the
    // program's folder or break the settings' paths) is no user.
    if (!UserNameProblem(CurrentUser).isEmpty()) {
        AppMessageBox::error(MsgUserNotInDatabase, this);
        FocusUserName();
        return StayOpen;
    }
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Users\\") + CurrentUser);
    const QString folder = reg.ReadString(QStringLiteral("ProfileFolder"), QString());
    // A blank setting falls back to the default folder; a set one is used as written, without
    // trimming.
    CurrentProfileFolder = folder.trimmed().isEmpty() ? DefaultProfileFolder(CurrentUser) : folder;

    bool found = false;
    QString stored;
    int result = StayOpen;
    if (!OpenUserDatabase(&found, &stored, &result))
        return result;
    if (!found) {
        AppMessageBox::error(MsgUserNotInDatabase, this);
        FocusUserName();
        return StayOpen;
    }
    // An empty or malformed stored hash never verifies, so such a user cannot log in here.
    if (VerifyPassword(Edit2->text(), stored))
        return QDialog::Accepted;
    AppMessageBox::warning(MsgWrongPassword, this);
    Edit2->setFocus();
    return StayOpen;
}

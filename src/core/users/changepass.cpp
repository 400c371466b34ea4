/*
 * A modal dialog with three masked fields: old password, new password and new password again, each
 * limited to MaxPasswordLength. OK runs ChangePassword, which checks the fields in order, reads
 * and verifies the current user's stored hash through Hdbc1, and only then stores the new hash.
 * The dialog closes only on success, and the fields are cleared each time it is shown.
 */
#include "core/users/changepass.h"
#include "core/common/DialogButtons.h"

#include "core/common/globals.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ChangePassCaption = QStringLiteral("Paroles maiņa");
const QString MsgNoOld = QStringLiteral("Nav ievadīta vecā parole.");
const QString MsgNoNew = QStringLiteral("Nav ievadīta parole.");
const QString MsgMismatch = QStringLiteral("Nesakrīt jaunās paroles.");
const QString MsgWrongOld = QStringLiteral("Vecā parole ir nepareiza.");
const QString MsgChanged = QStringLiteral("Parole ir nomainīta.");

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(MaxPasswordLength);
    return edit;
}

} // namespace

TfmChangePass::TfmChangePass(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmChangePass"));
    setWindowTitle(ChangePassCaption);
    Edit1 = passwordEdit(this, "Edit1");
    Edit2 = passwordEdit(this, "Edit2");
    Edit3 = passwordEdit(this, "Edit3");
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Vecā parole"), Edit1);
    fields->addRow(QStringLiteral("&Jaunā parole"), Edit2);
    fields->addRow(QStringLiteral("Vēlrei&z jaunā"), Edit3);
    auto* buttons = MakeOkCancelButtons(this, QStringLiteral("Button1"), QStringLiteral("Button2"), Button1, Button2);
    // Only OK is connected here; it closes the dialog through accept only after ChangePassword
    // succeeds.
    connect(Button1, &QPushButton::clicked, this, &TfmChangePass::Button1Click);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmChangePass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared on every show so that a dialog opened again does not keep the passwords typed last
    // time.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TfmChangePass::Button1Click()
{
    if (ChangePassword())
        accept();
}

bool TfmChangePass::ChangePassword()
{
    // Old and new password follow one rule: empty is refused, blanks are a
    // password like any other.
    if (Edit1->text().isEmpty()) {
        AppMessageBox::warning(MsgNoOld, this);
        Edit1->setFocus();
        return false;
    }
    if (Edit2->text().isEmpty()) {
        AppMessageBox::warning(MsgNoNew, this);
        Edit2->setFocus();
        return false;
    }
    // Checked before the database is touched, so a typing slip costs no query.
    if (Edit3->text() != Edit2->text()) {
        AppMessageBox::warning(MsgMismatch, this);
        Edit2->selectAll();
        Edit2->setFocus();
        return false;
    }
    QString stored;
    // The stored hash is read afresh, so a user no longer in the database gets the error here.
    if (!ReadStoredPassword(Hdbc1, CurrentUser, &stored)) {
        AppMessageBox::error(MsgUserNotInDatabase, this);
        Edit1->selectAll();
        Edit1->setFocus();
        return false;
    }
    if (!VerifyPassword(Edit1->text(), stored)) {
        AppMessageBox::warning(MsgWrongOld, this);
        Edit1->setFocus();
        return false;
    }
    // Written only after every check has passed. If it throws EODBC, no success message is shown
    // and the exception leaves ChangePassword.
    StoreUserPassword(Hdbc1, CurrentUser, Edit2->text());
    AppMessageBox::information(MsgChanged, this);
    return true;
}

/*
 * Runs the login dialog and the new-user wizard on the data module's first connection, and after
 * either one succeeds, loads the user's settings into the options form. It also runs the database
 * version check. Each entry point returns a refusal, or does nothing, when there is no data
 * module.
 */
#include "mainwindow/StartDialogs.h"

#include "core/Version.h"
#include "core/datamod.h"
#include "core/options.h"
#include "core/parole.h"
#include "core/userwizard.h"

namespace {

// The options form keeps the user's settings and checks colleagues'
// databases on the data module's connections.
void ConnectOptionsForm()
{
    // The connections are handed over only when both the options form and the data module exist.
    if (fmOptions && DM1) {
        fmOptions->Hdbc1 = DM1->Hdbc1;
        fmOptions->Hdbc2 = DM1->Hdbc2;
    }
}

void LoadUserSettings()
{
    if (!fmOptions)
        return;
    ConnectOptionsForm();
    // Calendar users are loaded first; then the settings are loaded and applied.
    fmOptions->LoadCalendarUsers();
    fmOptions->LoadSettings();
    fmOptions->ApplySettings();
}

} // namespace

TfmMain::LoginResult RunProgramLogin(QWidget* owner)
{
    if (!DM1)
        return TfmMain::LoginResult::Cancel;
    TfmParole login(owner);
    login.Hdbc1 = DM1->Hdbc1;
    const int result = login.exec();
    if (result == QDialog::Accepted) {
        LoadUserSettings();
        return TfmMain::LoginResult::Ok;
    }
    // A rejection carrying the dialog's mrYes code means a new user was asked for; any other
    // result that is not Accepted cancels.
    return result == TfmParole::mrYes ? TfmMain::LoginResult::NewUser : TfmMain::LoginResult::Cancel;
}

bool RunProgramWizard(QWidget* owner)
{
    if (!DM1)
        return false;
    TfmUserWizard wizard(owner);
    wizard.Hdbc1 = DM1->Hdbc1;
    if (wizard.exec() != QDialog::Accepted)
        return false;
    LoadUserSettings();
    return true;
}

void CheckProgramSchema()
{
    if (!DM1)
        return;
    Version(*DM1->Hstmt1).CheckDbVersion();
}

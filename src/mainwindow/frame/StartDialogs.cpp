/*
 * Runs the program's modal login and new-user wizard on the connection handed in, and checks the
 * database version through Version. Login maps the dialog's result: accepted gives Ok,
 * TfmParole::mrYes gives NewUser, and anything else gives Cancel.
 */
#include "mainwindow/frame/StartDialogs.h"

#include "core/data/Version.h"
#include "core/users/parole.h"
#include "core/users/userwizard.h"

TLoginResult RunProgramLogin(QWidget* owner, THdbc& connection)
{
    TfmParole login(owner);
    login.Hdbc1 = &connection;
    const int result = login.exec();
    if (result == QDialog::Accepted)
        return TLoginResult::Ok;
    return result == TfmParole::mrYes ? TLoginResult::NewUser : TLoginResult::Cancel;
}

bool RunProgramWizard(QWidget* owner, THdbc& connection, const std::function<void()>& previousDatabaseRestored)
{
    TfmUserWizard wizard(owner);
    wizard.Hdbc1 = &connection;
    // With no callback no connection is made; the owner serves as the connection's context.
    if (previousDatabaseRestored)
        QObject::connect(&wizard, &TfmUserWizard::previousDatabaseRestored, owner, previousDatabaseRestored);
    return wizard.exec() == QDialog::Accepted;
}

void CheckProgramSchema(THdbc& connection)
{
    Version(connection).CheckDbVersion();
}

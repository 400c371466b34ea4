#include "mainwindow/frame/StartDialogs.h"

#include "core/data/DataModuleParts.h"
#include "core/data/Version.h"
#include "core/users/parole.h"
#include "core/users/userwizard.h"

TLoginResult RunProgramLogin(QWidget* owner)
{
    TfmParole login(owner);
    login.Hdbc1 = UserConnection();
    const int result = login.exec();
    if (result == QDialog::Accepted)
        return TLoginResult::Ok;
    return result == TfmParole::mrYes ? TLoginResult::NewUser : TLoginResult::Cancel;
}

bool RunProgramWizard(QWidget* owner, const std::function<void()>& previousDatabaseRestored)
{
    TfmUserWizard wizard(owner);
    wizard.Hdbc1 = UserConnection();
    if (previousDatabaseRestored)
        QObject::connect(&wizard, &TfmUserWizard::previousDatabaseRestored, owner, previousDatabaseRestored);
    return wizard.exec() == QDialog::Accepted;
}

void CheckProgramSchema()
{
    Version(*UserConnection()).CheckDbVersion();
}

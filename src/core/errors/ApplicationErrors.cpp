#include "core/errors/ApplicationErrors.h"

#include "core/startup/QtTranslations.h"
#include "platform/text/ProgramLocale.h"

namespace {
// Numbers, amounts and dates are shown, read and printed the Latvian way
// whatever the machine is set to, Qt's own dialogs included; Qt reads the
// machine's locale while the application is made, so this comes first.
int& WithLatvianLocale(int& argc)
{
    UseLatvianLocale();
    return argc;
}
} // namespace

TGuardedApplication::TGuardedApplication(int& argc, char** argv)
    : QApplication(WithLatvianLocale(argc), argv)
{
    InstallQtTranslations(*this);
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    RunGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

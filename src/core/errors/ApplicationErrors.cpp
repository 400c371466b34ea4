#include "core/errors/ApplicationErrors.h"

#include "core/startup/QtTranslations.h"
#include "platform/text/LatvianLocale.h"

TGuardedApplication::TGuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Numbers, amounts and dates are shown, read and printed the Latvian
    // way whatever the machine is set to.
    QLocale::setDefault(LatvianLocale());
    InstallQtTranslations(*this);
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    RunGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

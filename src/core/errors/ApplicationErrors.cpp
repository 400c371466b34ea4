#include "core/errors/ApplicationErrors.h"

#include "core/startup/QtTranslations.h"

TGuardedApplication::TGuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallQtTranslations(*this);
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    RunGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

#include "core/errors/ApplicationErrors.h"

#include "core/startup/QtTranslations.h"
#include "platform/widgets/AppMessageBox.h"

namespace {
ApplicationErrorHandler& currentHandler()
{
    static ApplicationErrorHandler handler;
    return handler;
}

void ShowStandardError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        AppMessageBox::error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        AppMessageBox::error(QStringLiteral("Nezināma kļūda"));
    }
}
} // namespace

ApplicationErrorHandler SetApplicationErrorHandler(ApplicationErrorHandler handler)
{
    ApplicationErrorHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void HandleApplicationException(const std::exception_ptr& error)
{
    // A copy: the handler may replace itself while it runs.
    const ApplicationErrorHandler handler = currentHandler();
    if (handler)
        handler(error);
    else
        ShowStandardError(error);
}

bool RunGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return false;
    }
}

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

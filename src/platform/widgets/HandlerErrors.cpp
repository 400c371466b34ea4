/*
 * Holds one process-wide error handler in a function-local static and routes exceptions to it.
 * With no handler set, an error box shows the exception's message, or a fixed text for exceptions
 * not derived from std::exception. RunGuarded catches everything an action throws and sends it the
 * same way.
 */
#include "platform/widgets/HandlerErrors.h"

#include "platform/widgets/AppMessageBox.h"

#include <QString>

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
    // The old handler is moved out and returned so that a dialog can reinstall it; the new one is
    // stored straight after.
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

#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application-wide error handler. Every event the application delivers
// runs through notify(); an exception that leaves an event handler is caught
// there and given to the handler in force (the main window's, or while a
// dialog replaces it, that dialog's). With no handler installed the
// exception's message is shown in an error box.
using ApplicationErrorHandler = std::function<void(std::exception_ptr)>;

// Installs a handler and returns the one it replaces, so that a dialog can
// put the previous one back when it closes.
ApplicationErrorHandler SetApplicationErrorHandler(ApplicationErrorHandler handler);

// Gives an exception to the handler in force.
void HandleApplicationException(const std::exception_ptr& error);

// Runs an action and gives whatever it throws to the handler in force;
// true when it ran through.
bool RunGuarded(const std::function<void()>& action);

// The program's application class; Qt's own texts are Latvian from its start.
class TGuardedApplication : public QApplication {
    Q_OBJECT
public:
    TGuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

#pragma once

#include <exception>
#include <functional>

// The handler for errors that leave the program's event handlers. Qt's
// widget and GUI libraries are built without exception support: an
// exception that passes back through their frames skips their clean-ups
// (the event being delivered, the widget pointers they hold) and leaves
// their state half changed. A handler that Qt calls therefore runs its work
// through RunGuarded, which gives whatever it throws to the handler in force
// (the main window's, or while a dialog replaces it, that dialog's). With no
// handler installed the exception's message is shown in an error box.
using ApplicationErrorHandler = std::function<void(std::exception_ptr)>;

// Installs a handler and returns the one it replaces, so that a dialog can
// put the previous one back when it closes.
ApplicationErrorHandler SetApplicationErrorHandler(ApplicationErrorHandler handler);

// Gives an exception to the handler in force.
void HandleApplicationException(const std::exception_ptr& error);

// Runs an action and gives whatever it throws to the handler in force;
// true when it ran through.
bool RunGuarded(const std::function<void()>& action);

#pragma once

#include "core/common/THook.h"

#include <functional>

class QUrl;
class QWidget;
class TDialer;

// The login dialog's answer.
enum class TLoginResult { Ok, NewUser, Cancel };

// What the main window asks of the system around it: the modal start-up
// dialogs, the database's schema check, the end of the program, whether the
// window is the active one, the desktop's URL open and the dialer's run.
// The program makes one with the real steps and hands it to the window,
// which keeps a reference: whoever holds the same object may replace a step
// later (tests do, to answer a dialog or to stay in the program).
struct TMainWindowSystem {
    TMainWindowSystem();

    THook<TLoginResult(QWidget* owner)> RunLoginDialog;
    // previousDatabaseRestored runs when a failed wizard has put the user's
    // connection back on the previous user's database.
    THook<bool(QWidget* owner, const std::function<void()>& previousDatabaseRestored)> RunUserWizard;
    THook<void()> CheckDatabaseSchema;
    THook<void()> QuitProgram;
    // The refresh timers act only while the window is the active one.
    THook<bool(const QWidget& window)> IsMainWindowActive;
    THook<bool(const QUrl& url)> OpenUrl;
    THook<void(TDialer& dialer)> RunDialer;
};

#pragma once

#include "core/common/THook.h"

#include <functional>

class QUrl;
class QWidget;
class TDialer;
class THdbc;

// The login dialog's answer.
enum class TLoginResult { Ok, NewUser, Cancel };

// What the main window asks of the system around it: the modal start-up
// dialogs, the database's schema check, the end of the program, whether the
// window is the active one, the desktop's URL open and the dialer's run.
// The program makes one with the real steps and hands it to the window,
// which keeps a reference: whoever holds the same object may replace a step
// later (tests do, to answer a dialog or to stay in the program). The window
// hands each start-up step the user's connection it works on.
struct TMainWindowSystem {
    TMainWindowSystem();

    // A seam: the modal login waits for a person, whom a test answers.
    THook<TLoginResult(QWidget* owner, THdbc& connection)> RunLoginDialog;
    // A seam: the modal wizard waits for a person, whom a test answers.
    // previousDatabaseRestored runs when a failed wizard has put the user's
    // connection back on the previous user's database.
    THook<bool(QWidget* owner, THdbc& connection, const std::function<void()>& previousDatabaseRestored)> RunUserWizard;
    // A seam: the check upgrades the database file, which a test may keep as it is.
    THook<void(THdbc& connection)> CheckDatabaseSchema;
    // A seam: ending the program ends the event loop a test runs in.
    THook<void()> QuitProgram;
    // A seam: the window manager says which window is active; the refresh timers act only in this one.
    THook<bool(const QWidget& window)> IsMainWindowActive;
    // A seam: the desktop opens the URL in a program outside this one.
    THook<bool(const QUrl& url)> OpenUrl;
    // A seam: the dialer reaches a modem or the desktop's telephony program.
    THook<void(TDialer& dialer)> RunDialer;
};

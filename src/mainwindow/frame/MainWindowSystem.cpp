/*
 * Gives each hook of the system object its real step. The login, wizard and schema check come from
 * StartDialogs; the others are the application's quit, the window's own active state, the
 * desktop's URL opening and the dialer's Dial. Any of them may be replaced afterwards.
 */
#include "mainwindow/frame/MainWindowSystem.h"

#include "core/startup/dialerPlus.h"
#include "mainwindow/frame/StartDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

TMainWindowSystem::TMainWindowSystem()
    : RunLoginDialog([](QWidget* owner, THdbc& connection) { return RunProgramLogin(owner, connection); })
    , RunUserWizard([](QWidget* owner, THdbc& connection, const std::function<void()>& previousDatabaseRestored) {
        return RunProgramWizard(owner, connection, previousDatabaseRestored);
    })
    , CheckDatabaseSchema([](THdbc& connection) { CheckProgramSchema(connection); })
    , QuitProgram([] { QCoreApplication::quit(); })
    , IsMainWindowActive([](const QWidget& window) { return window.isActiveWindow(); })
    , OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); })
    , RunDialer([](TDialer& dialer) { dialer.Dial(); })
{
}

#include "app/Application.h"

#include "app/ProgramObjects.h"
#include "core/common/globals.h"
#include "core/errors/ApplicationErrors.h"
#include "core/startup/firstscreen.h"
#include "mainwindow/frame/main.h"
#include "platform/memory/HeapPolicy.h"

#include <QApplication>
#include <QTimer>
#include <memory>

int RunApplication(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    // The program takes no arguments of its own; Qt keeps its platform ones.
    TGuardedApplication app(argc, argv);
    auto splash = std::make_unique<TfmFirstScreen>();
    splash->ShowAndRepaint();

    QApplication::setApplicationName(QStringLiteral("ordivale"));
    SetApplicationTitle(ApplicationBaseTitle);

    auto objects = std::make_unique<TProgramObjects>();
    splash.reset();

    // The window stays hidden until a user has logged in; the login runs
    // from the message loop so that giving it up can end the loop.
    QTimer::singleShot(0, fmMain, &TfmMain::FormShow);
    const int rc = app.exec();
    objects.reset();
    return rc;
}

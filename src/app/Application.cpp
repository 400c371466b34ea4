#include "app/Application.h"

#include "clinical/ClinicalOpeners.h"
#include "clinical/dialogDiagTree.h"
#include "clinical/photos.h"
#include "core/data/datamod.h"
#include "core/startup/firstscreen.h"
#include "core/common/globals.h"
#include "core/options/options.h"
#include "documents/DocumentDialogs.h"
#include "mainwindow/ApplicationErrors.h"
#include "mainwindow/main.h"
#include "sickfund/SickfundDialogs.h"

#include <QApplication>
#include <QTimer>
#include <memory>

int RunApplication(int argc, char** argv)
{
    // The program takes no arguments of its own; Qt keeps its platform ones.
    TGuardedApplication app(argc, argv);
    auto splash = std::make_unique<TfmFirstScreen>();
    splash->ShowAndRepaint();

    QApplication::setApplicationName(QStringLiteral("ordivale"));
    SetApplicationTitle(ApplicationBaseTitle);

    // The main window comes first so that it is the application's main form;
    // its constructor must not touch the data module, which follows it.
    auto main = std::make_unique<TfmMain>();
    fmMain = main.get();
    auto dataModule = std::make_unique<TDM1>();
    DM1 = dataModule.get();
    RegisterDocumentDialogs(DM1->Openers);
    RegisterSickfundDialogs(DM1->Openers);
    RegisterClinicalOpeners(DM1);
    auto options = std::make_unique<TfmOptions>(fmMain);
    fmOptions = options.get();
    auto photos = std::make_unique<TfmPhotos>();
    fmPhotos = photos.get();
    auto diagTree = std::make_unique<TfmDialogDiagTree>(fmMain);
    fmDialogDiagTree = diagTree.get();
    splash.reset();

    // The window stays hidden until a user has logged in; the login runs
    // from the message loop so that giving it up can end the loop.
    QTimer::singleShot(0, fmMain, &TfmMain::FormShow);
    const int rc = app.exec();

    // Destroyed in reverse order of creation; the globals go before the objects.
    fmDialogDiagTree = nullptr;
    fmPhotos = nullptr;
    fmOptions = nullptr;
    DM1 = nullptr;
    fmMain = nullptr;
    return rc;
}

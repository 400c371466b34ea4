/*
 * Builds the program around a data module held as a member, pointing DM1 and fmMain at it. LogIn
 * arms a zero-delay timer before FormShow, so the answer runs inside the login dialog's own event
 * loop.
 */
#include "support/StartedProgram.h"

#include "core/common/globals.h"
#include "core/users/parole.h"
#include "platform/db/THdbc.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

StartedProgram::StartedProgram()
{
    DM1 = &Module;
    System.QuitProgram = [] {};
    // Each wizard run is only counted, and returning false reports that it did not complete.
    System.RunUserWizard = [this](auto&&...) {
        ++Wizards;
        return false;
    };
    Window = std::make_unique<TfmMain>(Module, System);
    fmMain = Window.get();
}

StartedProgram::~StartedProgram()
{
    fmMain = nullptr;
    // Both connections are closed before DM1 is cleared and the window is destroyed.
    Module.Hdbc1->Disconnect();
    Module.HdbcDati->Disconnect();
    DM1 = nullptr;
    Window.reset();
}

QString StartedProgram::LogIn(const QString& password)
{
    QString offeredUser;
    // offeredUser is captured by reference and read after FormShow returns.
    QTimer::singleShot(0, [&offeredUser, password] {
        auto* login = qobject_cast<TfmParole*>(QApplication::activeModalWidget());
        // A failing QVERIFY here leaves only the lambda, not the test function.
        QVERIFY(login);
        offeredUser = login->Edit1->text();
        TestSupport::typeInto(login->Edit2, password);
        QTest::mouseClick(login->btOk, Qt::LeftButton);
    });
    Window->FormShow();
    return offeredUser;
}

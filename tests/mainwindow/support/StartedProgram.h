#pragma once

#include "core/data/datamod.h"
#include "mainwindow/frame/main.h"

#include <QString>

#include <memory>

// The program as a start from its settings makes it: the data module, then
// the window with its system steps. Quitting ends nothing (a test must not
// end the test program) and a run of the new-user wizard is only counted,
// for tests that expect the login dialog instead. When it goes the window
// finds the module gone, as after the program's own end.
class StartedProgram {
public:
    StartedProgram();
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Shows the window as at start and answers the login dialog it opens
    // with the password; the user the dialog offered.
    QString LogIn(const QString& password);

    TDM1 Module;
    TMainWindowSystem System;
    int Wizards = 0;
    std::unique_ptr<TfmMain> Window;
};

#pragma once

#include "mainwindow/main.h"

// The program's own answers to the main window's start-up steps: the login
// dialog, the new-user wizard and the schema check, all on the data
// module's user connection. Without a data module (a window made on its own)
// they do nothing and refuse.
TfmMain::LoginResult RunProgramLogin(QWidget* owner);
bool RunProgramWizard(QWidget* owner);
void CheckProgramSchema();

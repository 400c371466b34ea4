#pragma once

#include "mainwindow/frame/MainWindowSystem.h"

#include <functional>

class QWidget;

// The program's own answers to the main window's start-up steps: the login
// dialog, the new-user wizard and the schema check, all on the data
// module's user connection. Without a data module (a window made on its own)
// they do nothing and refuse.
TLoginResult RunProgramLogin(QWidget* owner);
// previousDatabaseRestored runs when a failed wizard has put the user's
// connection back on the previous user's database.
bool RunProgramWizard(QWidget* owner, const std::function<void()>& previousDatabaseRestored = {});
void CheckProgramSchema();

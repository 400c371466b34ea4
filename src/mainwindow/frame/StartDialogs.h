#pragma once

#include "mainwindow/frame/MainWindowSystem.h"

#include <functional>

class QWidget;
class THdbc;

// The program's own answers to the main window's start-up steps: the login
// dialog, the new-user wizard and the schema check, each on the user's
// connection the window hands it.
TLoginResult RunProgramLogin(QWidget* owner, THdbc& connection);
// previousDatabaseRestored runs when a failed wizard has put the user's
// connection back on the previous user's database.
bool RunProgramWizard(QWidget* owner, THdbc& connection, const std::function<void()>& previousDatabaseRestored = {});
void CheckProgramSchema(THdbc& connection);

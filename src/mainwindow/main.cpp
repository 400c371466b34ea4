/*
 * Defines the global window pointer and gives the main window its name, title and initial size.
 */
#include "mainwindow/main.h"

#include "core/globals.h"

TfmMain* fmMain = nullptr;

TfmMain::TfmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(ApplicationTitle());
    resize(1024, 700);
}

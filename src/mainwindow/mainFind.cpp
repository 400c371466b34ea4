// The patient search of the frame's search command.
#include "mainwindow/main.h"

#include "mainwindow/dialogFind.h"

void TfmMain::OpenPatientSearch(const QString& sortField)
{
    TfmDlgFind dialog(this, sortField);
    dialog.exec();
}

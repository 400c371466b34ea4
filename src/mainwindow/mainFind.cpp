// The patient search of the frame's search command.
#include "mainwindow/main.h"

#include "mainwindow/dialogFind.h"

void TfmMain::SetupPatientSearch()
{
    RunPatientSearch = [this](const QString& sortField) {
        TfmDlgFind dialog(this, sortField);
        dialog.exec();
    };
}

// The patient search of the frame's search command.
#include "mainwindow/frame/main.h"

#include "mainwindow/search/dialogFind.h"

void TfmMain::OpenPatientSearch(const QString& sortField)
{
    TfmDlgFind dialog(this, PatientList(), sortField);
    dialog.exec();
}

// The data menu's patient import.
#include "mainwindow/main.h"

#include "clinical/import.h"
#include "mainwindow/PageTable.h"

void TfmMain::miImportClick()
{
    TfmImport wizard(this);
    if (wizard.exec() == QDialog::Accepted)
        ShowPageByTag(PatientsPageTag);
}

// The data menu's patient import.
#include "mainwindow/frame/main.h"

#include "clinical/import/import.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"

void TfmMain::miImportClick()
{
    // The import reads the patient list again, which would save an edit
    // of the shown patient unasked.
    if (!QuerySaveChanges())
        return;
    TfmImport wizard(*m_module.Hdbc1, *m_module.setPatient, this);
    if (wizard.exec() == QDialog::Accepted)
        btPatientsClick();
}

// The current patient deleted on another workstation: the user is told
// while the window still shows her, then the list is read again and the
// patient page shown, so that nothing more goes to her by mistake and no
// page silently shows another patient's records in her place.
#include "mainwindow/frame/main.h"

#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/AppMessageBox.h"

#include <QApplication>
#include <QTimer>

namespace {
// How often a dialog still open is looked at again before the list is read.
constexpr int DialogOpenRetryMs = 200;
} // namespace

void TfmMain::PatientDeletedElsewhere(const QString& text)
{
    AppMessageBox::warning(text, this);
    DropDeletedPatient();
}

void TfmMain::DropDeletedPatient()
{
    // A dialog that was writing for her closes first; its rows go with it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(DialogOpenRetryMs, this, &TfmMain::DropDeletedPatient);
        return;
    }
    // What was typed for her cannot be saved anywhere.
    for (TOEDataSet* set : m_module.DataSets()) {
        if (set->State() == dsEdit || set->State() == dsInsert)
            set->Cancel();
    }
    OpenPatientList();
    ShowPageByTag(PatientsPageTag);
}

/*
 * Ties each document kind to the dialog class that edits it. RegisterDocumentDialogs hands the
 * module's openers one runner per kind, ten in all. An opener later calls its runner with whether
 * a new row is wanted.
 */
#include "documents/DocumentDialogs.h"

#include "core/data/datamod.h"
#include "documents/dialogCitolog.h"
#include "documents/dialogDEAK.h"
#include "documents/dialogIzraksts.h"
#include "documents/dialogLapa.h"
#include "documents/dialogMedIzzina.h"
#include "documents/dialogNarkoPsiho.h"
#include "documents/dialogNosuut.h"
#include "documents/dialogPatoHist.h"
#include "documents/dialogSlimIzzina.h"
#include "documents/dialogUztriepe.h"

#include <QApplication>

namespace {

template <class Dialog>
RecordDialogRunner runner(TDM1& module)
{
    // The module is captured by reference, so it must outlive its openers. Each call builds a
    // fresh dialog on the stack, over whichever window is active at that moment, and returns the
    // modal result of exec.
    return [&module](bool isNew) {
        Dialog dialog(module, isNew, QApplication::activeWindow());
        return dialog.exec();
    };
}

} // namespace

void RegisterDocumentDialogs(TDM1& module)
{
    RecordDialogOpeners& openers = module.Openers;
    openers.Register(TRecordDialog::Nosutijums, runner<TfmNosuut>(module));
    openers.Register(TRecordDialog::DNL, runner<TfmLapa>(module));
    openers.Register(TRecordDialog::Izraksts, runner<TfmIzraksts>(module));
    openers.Register(TRecordDialog::Izzina, runner<TfmDlgSlimIzzina>(module));
    openers.Register(TRecordDialog::MedIzzina, runner<TfmDlgMedIzzina>(module));
    openers.Register(TRecordDialog::DEAK, runner<TfmDlgDEAK>(module));
    openers.Register(TRecordDialog::PatoHist, runner<TfmDialogPatoHist>(module));
    openers.Register(TRecordDialog::Uztriepe, runner<TfmDlgUztriepe>(module));
    openers.Register(TRecordDialog::Citolog, runner<TfmDlgCitolog>(module));
    openers.Register(TRecordDialog::NarkoPsiho, runner<TfmDlgNarkoPsiho>(module));
}

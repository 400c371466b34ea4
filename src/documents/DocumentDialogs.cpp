#include "documents/DocumentDialogs.h"

#include "core/data/datamodOpeners.h"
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
RecordDialogRunner runner()
{
    return [](bool isNew) {
        Dialog dialog(isNew, QApplication::activeWindow());
        return dialog.exec();
    };
}

} // namespace

void RegisterDocumentDialogs(RecordDialogOpeners& openers)
{
    openers.Register(TRecordDialog::Nosutijums, runner<TfmNosuut>());
    openers.Register(TRecordDialog::DNL, runner<TfmLapa>());
    openers.Register(TRecordDialog::Izraksts, runner<TfmIzraksts>());
    openers.Register(TRecordDialog::Izzina, runner<TfmDlgSlimIzzina>());
    openers.Register(TRecordDialog::MedIzzina, runner<TfmDlgMedIzzina>());
    openers.Register(TRecordDialog::DEAK, runner<TfmDlgDEAK>());
    openers.Register(TRecordDialog::PatoHist, runner<TfmDialogPatoHist>());
    openers.Register(TRecordDialog::Uztriepe, runner<TfmDlgUztriepe>());
    openers.Register(TRecordDialog::Citolog, runner<TfmDlgCitolog>());
    openers.Register(TRecordDialog::NarkoPsiho, runner<TfmDlgNarkoPsiho>());
}

#include "sickfund/SickfundDialogs.h"

#include "core/data/datamodOpeners.h"
#include "sickfund/dialogSKTalons.h"

#include <QApplication>

void RegisterSickfundDialogs(RecordDialogOpeners& openers)
{
    openers.Register(TRecordDialog::SKTalons, [](bool isNew) {
        TfmDlgSKTalons dialog(isNew, QApplication::activeWindow());
        return dialog.exec();
    });
}

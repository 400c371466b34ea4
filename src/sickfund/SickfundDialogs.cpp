/*
 * Registers an opener that builds the coupon dialog on the data module and returns its modal
 * result.
 */
#include "sickfund/SickfundDialogs.h"

#include "core/data/datamod.h"
#include "sickfund/dialogSKTalons.h"

#include <QApplication>

void RegisterSickfundDialogs(TDM1& module)
{
    module.Openers.Register(TRecordDialog::SKTalons, [&module](bool isNew) {
        TfmDlgSKTalons dialog(module, isNew, QApplication::activeWindow());
        return dialog.exec();
    });
}

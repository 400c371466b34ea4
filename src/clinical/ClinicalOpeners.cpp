#include "clinical/ClinicalOpeners.h"

#include "clinical/laboratory/dialogLab.h"
#include "core/data/datamod.h"

#include <QApplication>

void RegisterClinicalOpeners(TDM1* dm)
{
    dm->Openers.RegisterLabOrder([]() -> std::optional<QList<QStringList>> {
        TfmDialogLab dialog(QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.OrderRows();
    });
}

/*
 * Gives the module a laboratory opener: a modal order dialog over the active window that yields
 * the dialog's order rows, or nothing unless accepted.
 */
#include "clinical/ClinicalOpeners.h"

#include "clinical/laboratory/dialogLab.h"
#include "core/data/datamod.h"

#include <QApplication>

void RegisterClinicalOpeners(TDM1& module)
{
    module.Openers.RegisterLabOrder([&module]() -> std::optional<QList<QStringList>> {
        TfmDialogLab dialog(*module.Hdbc1, *module.setPatient, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.OrderRows();
    });
}

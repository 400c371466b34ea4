/*
 * Makes a dialog's shared button box, parented to the dialog but placed in no layout, and returns
 * both buttons through the reference arguments.
 */
#include "core/common/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName,
    QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QDialogButtonBox(dialog);
    ok = buttons->addButton(QStringLiteral("Labi"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(okName);
    // Enter in the dialog presses Labi.
    ok->setDefault(true);
    cancel = buttons->addButton(QStringLiteral("Atcelt"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(cancelName);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

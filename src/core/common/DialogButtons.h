#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// The "Labi"/"Atcelt" pair of the program's dialogs. "Labi" is the default
// and closes nothing by itself: the caller connects it to its own check.
// "Atcelt" rejects the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName,
    QPushButton*& ok, QPushButton*& cancel);

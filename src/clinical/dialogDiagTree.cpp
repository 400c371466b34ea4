/*
 * Constructs the empty classifier dialog and gives it its object name; the global pointer starts
 * null.
 */
#include "clinical/dialogDiagTree.h"

TfmDialogDiagTree* fmDialogDiagTree = nullptr;

TfmDialogDiagTree::TfmDialogDiagTree(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDialogDiagTree"));
}

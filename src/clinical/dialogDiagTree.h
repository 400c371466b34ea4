#pragma once

#include <QDialog>

// The classifier dialog: diagnosis and manipulation codes.
class TfmDialogDiagTree : public QDialog {
    Q_OBJECT
public:
    explicit TfmDialogDiagTree(QWidget* parent = nullptr);
};

extern TfmDialogDiagTree* fmDialogDiagTree;

#pragma once

#include <QDialog>

// The options form: holds the current user's settings in its controls.
class TfmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmOptions(QWidget* parent = nullptr);
};

extern TfmOptions* fmOptions;

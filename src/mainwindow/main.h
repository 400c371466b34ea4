#pragma once

#include <QMainWindow>

// The main window: the patient register and the record pages.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
};

extern TfmMain* fmMain;

#pragma once

#include <QObject>

// Tells the parts of the program that follow the user's display settings
// (the calendar's clock and week, the photo zoom) that they were applied:
// at login and after the options form's OK.
class TSettingsNotice : public QObject {
    Q_OBJECT
signals:
    void applied();
};

TSettingsNotice& SettingsNotice();

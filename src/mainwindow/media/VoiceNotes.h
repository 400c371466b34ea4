#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;
class TDBNavigator;

// The voice notes of the check-up and manipulation pages: their "Skaņa"
// buttons open the one voice-note window beside the main window, and the
// main window lets it save its note before it closes.
class TVoiceNotes : public QObject {
    Q_OBJECT
public:
    // The voice-note window is the main window's, and follows the row of
    // the navigator's data set.
    TVoiceNotes(QWidget* window, TDBNavigator* navigator);

    // A page's "Skaņa" button opens the voice-note window.
    void ConnectButton(QAbstractButton* button);
    // Both "Skaņa" buttons: the voice-note window, made when there is none,
    // shown and active on the row now current.
    void sbSoundCheckupClick();
    // Closing the window saves its note; false when it stays open.
    bool Close();

private:
    QWidget* m_window;
    TDBNavigator* m_navigator;
};

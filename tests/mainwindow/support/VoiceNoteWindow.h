#pragma once

#include "support/PracticeWindow.h"

#include <QString>
#include <memory>

class TfmDlgSound;
class TfmMain;

// A click on a page's "Skaņa" button (by object name), as the doctor opens
// the voice-note window; the window once it is the active one. None when
// the button is missing or disabled.
TfmDlgSound* PressSound(TfmMain* window, const char* button);

// A logged-in main window on the check-up page of a patient with one
// check-up, whose voice note the doctor opens with "Skaņa". The voice-note
// window is closed before the main window goes.
class CheckupNotePractice {
public:
    CheckupNotePractice();
    ~CheckupNotePractice();
    CheckupNotePractice(const CheckupNotePractice&) = delete;
    CheckupNotePractice& operator=(const CheckupNotePractice&) = delete;

    // The window is shown on the check-up page.
    bool isValid() const;
    TfmMain* window() const { return m_window; }
    PracticeWindow& practice() { return *m_practice; }
    // The main window active on the check-up, then "Skaņa".
    TfmDlgSound* openNote();
    // The voice-note window, while there is one.
    TfmDlgSound* noteWindow() const;
    // The check-up's voice-note file.
    QString notePath() const;

private:
    std::unique_ptr<PracticeWindow> m_practice;
    TfmMain* m_window = nullptr;
    int m_checkup = 0;
};

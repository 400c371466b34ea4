// The voice notes of the check-up and manipulation pages: their "Skaņa"
// buttons open the one voice-note window beside the main window, and the
// main window lets it save its note before it closes.
#include "mainwindow/frame/main.h"

#include "clinical/voice/dialogSound.h"
#include "mainwindow/pages/CheckupPage.h"

#include <QAbstractButton>

void TfmMain::ConnectVoiceNotes()
{
    for (QAbstractButton* button : {RecordPage<TCheckupPage>()->Sound(), Controls.sbSoundSurgery})
        connect(button, &QAbstractButton::clicked, this, &TfmMain::sbSoundCheckupClick);
}

void TfmMain::sbSoundCheckupClick()
{
    TfmDlgSound* window = SoundDialogActive ? findChild<TfmDlgSound*>() : nullptr;
    if (!window)
        window = new TfmDlgSound(this, DBNavigator1);
    window->show();
    window->raise();
    window->activateWindow();
    // A window that was active already gets no activation: it follows the
    // row now all the same.
    window->FormActivate();
}

bool TfmMain::CloseVoiceNoteWindow()
{
    TfmDlgSound* window = SoundDialogActive ? findChild<TfmDlgSound*>() : nullptr;
    // A note that could not be saved keeps its window, and so this one.
    return !window || window->close();
}

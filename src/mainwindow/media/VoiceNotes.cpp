#include "mainwindow/media/VoiceNotes.h"

#include "clinical/voice/dialogSound.h"
#include "core/errors/ApplicationErrors.h"

#include <QAbstractButton>

TVoiceNotes::TVoiceNotes(QWidget* window, TDBNavigator* navigator)
    : QObject(window)
    , m_window(window)
    , m_navigator(navigator)
{
}

void TVoiceNotes::ConnectButton(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { sbSoundCheckupClick(); }); });
}

void TVoiceNotes::sbSoundCheckupClick()
{
    TfmDlgSound* window = SoundDialogActive ? m_window->findChild<TfmDlgSound*>() : nullptr;
    if (!window)
        window = new TfmDlgSound(m_window, m_navigator);
    window->AskAgainForNote();
    window->show();
    window->raise();
    window->activateWindow();
    // A window that was active already gets no activation: it follows the
    // row now all the same.
    window->FormActivate();
}

bool TVoiceNotes::Close()
{
    TfmDlgSound* window = SoundDialogActive ? m_window->findChild<TfmDlgSound*>() : nullptr;
    // A note that could not be saved keeps its window, and so this one.
    return !window || window->close();
}

#include "support/SoundButton.h"

#include "clinical/voice/dialogSound.h"
#include "mainwindow/frame/main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

TfmDlgSound* PressSound(TfmMain* window, const char* button)
{
    auto* sound = window->findChild<QAbstractButton*>(QLatin1String(button));
    if (!sound || !sound->isEnabled())
        return nullptr;
    sound->click();
    auto* voice = window->findChild<TfmDlgSound*>();
    // A tool window counts as active with its owner: wait for the real one.
    for (int i = 0; voice && i < 100 && QApplication::activeWindow() != voice; ++i)
        QTest::qWait(10);
    return voice;
}

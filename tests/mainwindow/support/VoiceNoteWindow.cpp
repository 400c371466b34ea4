/*
 * Seeds a practice window with one patient and one check-up, logs in, shows the window and opens
 * the check-up page. openNote makes the window active, moves the check-up data set to that row and
 * presses the sound button. The destructor closes any voice-note window while m_practice still
 * exists.
 */
#include "support/VoiceNoteWindow.h"

#include "clinical/voice/dialogSound.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/TOEDataSet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>

TfmDlgSound* PressSound(TfmMain* window, const char* button)
{
    auto* sound = window->findChild<QAbstractButton*>(QLatin1String(button));
    // A missing or disabled button returns nullptr without a click.
    if (!sound || !sound->isEnabled())
        return nullptr;
    sound->click();
    // The wait allows at most 100 waits of 10 ms, about one second, and then returns the window
    // even if it is not yet active.
    auto* voice = window->findChild<TfmDlgSound*>();
    // A tool window counts as active with its owner: wait for the real one.
    for (int i = 0; voice && i < 100 && QApplication::activeWindow() != voice; ++i)
        QTest::qWait(10);
    return voice;
}

CheckupNotePractice::CheckupNotePractice()
    : m_practice(std::make_unique<PracticeWindow>())
{
    // With an invalid practice, m_window stays null, so isValid reports false.
    if (!m_practice->isValid())
        return;
    const int pacid = m_practice->addPatient(QStringLiteral("Ozola"), QStringLiteral("Marta"));
    m_practice->addRecord(QStringLiteral("checkup"), pacid);
    // The first Checkid the query returns is taken; an empty result converts to 0, which isValid
    // rejects.
    m_checkup = m_practice->storedValue(QStringLiteral("SELECT Checkid FROM checkup")).toInt();
    m_window = m_practice->logIn();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("the main window was not shown");
    m_practice->openPage(CheckupPageTag);
}

CheckupNotePractice::~CheckupNotePractice()
{
    if (TfmDlgSound* voice = noteWindow())
        voice->close();
}

bool CheckupNotePractice::isValid() const
{
    return m_window && m_window->ActivePageTag() == CheckupPageTag && m_checkup > 0;
}

TfmDlgSound* CheckupNotePractice::openNote()
{
    m_practice->activate();
    // The data set is positioned on this check-up so the button acts on it.
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_checkup);
    return PressSound(m_window, "sbSoundCheckup");
}

TfmDlgSound* CheckupNotePractice::noteWindow() const
{
    return m_window ? m_window->findChild<TfmDlgSound*>() : nullptr;
}

QString CheckupNotePractice::notePath() const
{
    // For example, check-up id 7 gives "Checkup_7.wav" inside SoundFolder().
    return QDir(SoundFolder()).filePath(QStringLiteral("Checkup_%1.wav").arg(m_checkup));
}

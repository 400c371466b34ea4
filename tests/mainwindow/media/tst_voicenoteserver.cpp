#include "clinical/voice/dialogSound.h"
#include "platform/io/WavFile.h"
#include "platform/io/WavePlayer.h"
#include "support/VoiceNoteWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSoundServer.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WaveReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// A real server gives sound as it comes: waits are long enough for a
// loaded machine, and the checks count what was heard, not how fast.
constexpr int ServerSoundWaitMs = 20000;
// Long enough for a sound service to give up on a server that went away.
constexpr int ServerAwayMs = 15000;
const char* const NoServerText = "Datoram nav skaņas ierīces: skaņas serveris nedarbojas.";
} // namespace

// The voice-note window with the real sound device, on a real sound server
// of the test's own (PulseAudio, a null output and a virtual microphone)
// that is not there at first or goes away while the program runs, between
// recordings or in the middle of one: each recording and each playback
// finds the server anew, and while it is away the doctor reads that it is
// missing.
class VoiceNoteServerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void serverStartedAfterFirstTry();
    void serverBackAfterItWasAway();
    void serverGoneMidway_data();
    void serverGoneMidway();

private:
    // Records at the note's end until it is this much longer, then plays
    // it from the start to its end.
    void recordAndPlay(TfmDlgSound* window, qint64 moreMs);
    void closeAndCheckSaved(TfmDlgSound* window, qint64 atLeastMs);

    std::unique_ptr<TestSoundServer> m_server;
    std::unique_ptr<CheckupNotePractice> m_note;
};

void VoiceNoteServerTest::init()
{
    // Before anything in this process looks for a sound server.
    m_server = std::make_unique<TestSoundServer>();
    if (!m_server->Installed())
        QSKIP(qPrintable(m_server->Failure()));
    m_note = std::make_unique<CheckupNotePractice>();
    QVERIFY(m_note->isValid());
}

void VoiceNoteServerTest::cleanup()
{
    m_note.reset();
    m_server.reset();
    QVERIFY(!SoundDialogActive);
}

void VoiceNoteServerTest::recordAndPlay(TfmDlgSound* window, qint64 moreMs)
{
    const qint64 before = window->MPlayer->Length();
    QTest::mouseClick(window->mpNext, Qt::LeftButton);
    QTest::mouseClick(window->mpRecord, Qt::LeftButton);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Ieraksts"));
    QTRY_VERIFY_WITH_TIMEOUT(window->MPlayer->Length() >= before + moreMs, ServerSoundWaitMs);
    QTest::mouseClick(window->mpStop, Qt::LeftButton);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Pauze"));
    QVERIFY(window->MPlayer->Length() >= before + moreMs);

    QTest::mouseClick(window->mpPrev, Qt::LeftButton);
    QTest::mouseClick(window->mpPlay, Qt::LeftButton);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Spēlē"));
    // Heard to its end, the note stops there by itself.
    QTRY_COMPARE_WITH_TIMEOUT(window->lbStatus->text(), QStringLiteral("Pauze"), ServerSoundWaitMs);
    QCOMPARE(window->TrackBar->value(), int(window->MPlayer->Length()));
}

void VoiceNoteServerTest::closeAndCheckSaved(TfmDlgSound* window, qint64 atLeastMs)
{
    const QString path = window->MPlayer->FileName;
    window->close();
    QTRY_VERIFY(!m_note->noteWindow());
    const TestSupport::WaveReaderView saved = TestSupport::readWave(path);
    QVERIFY2(saved.Error.isEmpty(), qPrintable(saved.Error));
    QVERIFY2(saved.Frames >= atLeastMs * saved.FrameRate / 1000, qPrintable(QString::number(saved.Frames)));
}

// The doctor tries to record before the sound server runs; once it has
// started, the same window records and plays without a restart.
void VoiceNoteServerTest::serverStartedAfterFirstTry()
{
    TfmDlgSound* window = m_note->openNote();
    QVERIFY(window);
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(window->mpRecord, Qt::LeftButton);
    QTest::mouseClick(window->mpPlay, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList({QString::fromUtf8(NoServerText), QString::fromUtf8(NoServerText)}));
    QVERIFY(window->mpStop->isChecked());
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Pauze"));

    if (!m_server->Start())
        QSKIP(qPrintable(m_server->Failure()));
    recordAndPlay(window, 500);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messages.texts().size(), 2);
    closeAndCheckSaved(window, 500);
}

// The server goes away for a while and comes back while the program runs:
// meanwhile the doctor reads that it is missing, and afterwards the same
// window records and plays again.
void VoiceNoteServerTest::serverBackAfterItWasAway()
{
    if (!m_server->Start())
        QSKIP(qPrintable(m_server->Failure()));
    TfmDlgSound* window = m_note->openNote();
    QVERIFY(window);
    TestSupport::ScriptedMessages messages;
    recordAndPlay(window, 300);
    if (QTest::currentTestFailed())
        return;

    m_server->Stop();
    QTest::mouseClick(window->mpRecord, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8(NoServerText)});
    QTest::qWait(ServerAwayMs);
    QVERIFY(m_server->Start());
    QVERIFY(TestSoundServer::OtherClientRecords());

    recordAndPlay(window, 300);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messages.texts().size(), 1);
    closeAndCheckSaved(window, 600);
}

// The server goes away while the note records or plays: the window is idle
// again with what was recorded, the doctor reads that the server is
// missing, and once it is back the note records and plays.
void VoiceNoteServerTest::serverGoneMidway_data()
{
    QTest::addColumn<bool>("recording");
    QTest::newRow("recording") << true;
    QTest::newRow("playing") << false;
}

void VoiceNoteServerTest::serverGoneMidway()
{
    QFETCH(bool, recording);
    constexpr qint64 playedNoteMs = 3000;
    if (!m_server->Start())
        QSKIP(qPrintable(m_server->Failure()));
    if (!recording) {
        QDir().mkpath(QFileInfo(m_note->notePath()).absolutePath());
        TWaveSound note;
        note.Samples = QByteArray(qsizetype(note.Format.BytesPerSecond() * playedNoteMs / 1000), char(128));
        WavFile::Write(m_note->notePath(), note);
    }
    TfmDlgSound* window = m_note->openNote();
    QVERIFY(window);
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(recording ? window->mpRecord : window->mpPlay, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window->MPlayer->Position() >= 300, ServerSoundWaitMs);

    m_server->Stop();
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts(), QStringList{QString::fromUtf8(NoServerText)}, ServerSoundWaitMs);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Pauze"));
    QVERIFY(window->mpStop->isChecked());
    QVERIFY(!window->Timer->isActive());
    const qint64 kept = window->MPlayer->Length();
    if (recording)
        QVERIFY(kept >= 300);
    else
        QCOMPARE(kept, playedNoteMs);

    QVERIFY(m_server->Start());
    recordAndPlay(window, 300);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messages.texts().size(), 1);
    closeAndCheckSaved(window, kept + 300);
}

#include "tst_voicenoteserver.moc"
ORDIVALE_TEST(VoiceNoteServerTest)

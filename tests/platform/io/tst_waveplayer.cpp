/*
 * Drives TWavePlayer against FakeSoundCard and checks the player's mode, position, length and
 * saved samples, all measured in milliseconds. Each card.advance(n) moves the card by n ms of
 * sound, as the position checks show. init gives every test a fresh temporary folder holding an
 * empty note at m_path; a test either opens that note as it is or first overwrites it with
 * writeTone or a hand-built sound. Two tests post a Stop or Close on a zero timer before a call
 * that starts or stops the card. The posted call runs only if that call lets the event loop turn
 * while the card changes state.
 */
#include "platform/io/WavFile.h"
#include "platform/io/WavePlayer.h"
#include "testsupport/FakeAudioDevice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/WaveReadBack.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The wave player over a fake sound card: recording into the empty note,
// over a part of a note and past its end, playing to the end, and a machine
// that has no card.
class WavePlayerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void recordIntoEmptyNote();
    void recordOverMiddleAndPastEnd();
    void playsToTheEnd();
    void playAtEndStartsAgain();
    void openNeedsNoCard();
    void refusedCardChangesNothing();
    void stoppedWhileTheCardStarts_data();
    void stoppedWhileTheCardStarts();
    void closedWhileTheCardStops();

private:
    // The note holds the card's tone, 16-bit mono at 22050 Hz.
    void writeTone(int seconds) const;

    // Held through a pointer so that each init replaces the folder. The old QTemporaryDir removes
    // itself and its files when destroyed, so no note is left over for the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void WavePlayerTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("Checkup_1.wav"));
    WavFile::WriteEmpty(m_path);
}

void WavePlayerTest::writeTone(int seconds) const
{
    TWaveSound note;
    note.Format = {1, 22050, 16};
    // The tone runs at 22050 frames a second from frame 0. For example, 3 seconds gives 66150
    // frames, which Open reports as a length of 3000 ms.
    note.Samples = FakeAudioDevice::Tone(note.Format, 0, 22050 * seconds);
    WavFile::Write(m_path, note);
}

void WavePlayerTest::recordIntoEmptyNote()
{
    FakeSoundCard card;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    QCOMPARE(player.Length(), 0);
    player.StartRecording();
    QCOMPARE(player.GetMode(), TWavePlayer::Mode::Recording);
    card.advance(1000);
    QCOMPARE(player.Position(), 1000);
    QCOMPARE(player.Length(), 1000);
    card.advance(500);
    player.Stop();
    QCOMPARE(player.GetMode(), TWavePlayer::Mode::Stopped);
    QCOMPARE(player.Position(), 1500);
    player.Save();

    const TestSupport::WaveReaderView python = TestSupport::readWave(m_path);
    QVERIFY2(python.Error.isEmpty(), qPrintable(python.Error));
    // The empty note is 8-bit, yet the saved recording has a sample width of 2. Recording into a
    // note with no samples therefore takes the card's format, unlike a note that already holds
    // sound.
    QCOMPARE(python.Channels, 1);
    QCOMPARE(python.FrameRate, 22050);
    QCOMPARE(python.SampleWidth, 2);
    // 1500 ms at 22050 Hz is 33075 frames, and they must be the card's tone from frame 0.
    QCOMPARE(python.Frames, 33075);
    QCOMPARE(python.Samples, FakeAudioDevice::Tone(card.device()->format(), 0, 33075));
}

void WavePlayerTest::recordOverMiddleAndPastEnd()
{
    TWaveSound silence;
    silence.Format = {1, 22050, 8};
    silence.Samples = QByteArray(22050 * 2, char(128)); // two seconds
    WavFile::Write(m_path, silence);

    FakeSoundCard card;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    player.SetPosition(1500);
    player.StartRecording();
    QCOMPARE(card.device()->format(), silence.Format); // the note keeps its format
    card.advance(1000);
    player.Stop();
    QCOMPARE(player.Length(), 2500);
    QCOMPARE(player.Position(), 2500);
    const QByteArray& samples = player.Sound().Samples;
    // 2.5 s of 8-bit mono is 55125 bytes. The first 1.5 s (33075 bytes) are kept from the silence;
    // after them comes one second of tone, which replaces the last half second and runs 0.5 s past
    // the old end.
    QCOMPARE(samples.size(), 22050 * 5 / 2);
    const int from = 22050 * 3 / 2;
    QCOMPARE(samples.left(from), silence.Samples.left(from));
    QCOMPARE(samples.mid(from), FakeAudioDevice::Tone(silence.Format, 0, 22050));
}

void WavePlayerTest::playsToTheEnd()
{
    writeTone(3);
    FakeSoundCard card;
    TWavePlayer player;
    QSignalSpy notified(&player, &TWavePlayer::Notify);
    player.FileName = m_path;
    player.Open();
    QCOMPARE(player.Length(), 3000);
    player.SetPosition(1000);
    player.Play();
    card.advance(700);
    QCOMPARE(player.Position(), 1700);
    QCOMPARE(notified.count(), 0);
    // 700 + 1400 ms from 1000 would reach 3100, past the 3000 ms end. Playback stops at the end,
    // Notify fires once, and the position equals the length.
    card.advance(1400);
    QCOMPARE(notified.count(), 1);
    QCOMPARE(player.GetMode(), TWavePlayer::Mode::Stopped);
    QCOMPARE(player.Position(), player.Length());
}

void WavePlayerTest::playAtEndStartsAgain()
{
    TWaveSound note;
    note.Format = {1, 22050, 8};
    note.Samples = QByteArray(22050, char(128));
    WavFile::Write(m_path, note);
    FakeSoundCard card;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    player.SetPosition(5000); // beyond: the end
    QCOMPARE(player.Position(), 1000);
    // Play at the very end starts again from 0, so 250 ms of card time gives position 250.
    player.Play();
    card.advance(250);
    QCOMPARE(player.Position(), 250);
}

void WavePlayerTest::openNeedsNoCard()
{
    FakeSoundCard card;
    // The card refuses to start, yet opening, seeking, saving and closing all succeed, and
    // FileName survives Close.
    card.refuse = true;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    player.SetPosition(0);
    player.Save();
    player.Close();
    QVERIFY(!player.IsOpen());
    QCOMPARE(player.FileName, m_path);
}

void WavePlayerTest::refusedCardChangesNothing()
{
    FakeSoundCard card;
    card.refuse = true;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    // Each refused start throws EAudioDevice and leaves the player stopped with its empty note.
    QVERIFY_THROWS_EXCEPTION(EAudioDevice, player.StartRecording());
    QVERIFY_THROWS_EXCEPTION(EAudioDevice, player.Play());
    QCOMPARE(player.GetMode(), TWavePlayer::Mode::Stopped);
    QCOMPARE(player.Length(), 0);
}

// The card lets events run while it starts; a stop among them wins, and
// the card is not left playing or listening for a stopped player.
void WavePlayerTest::stoppedWhileTheCardStarts_data()
{
    QTest::addColumn<bool>("recording");
    QTest::newRow("recording") << true;
    QTest::newRow("playing") << false;
}

void WavePlayerTest::stoppedWhileTheCardStarts()
{
    QFETCH(bool, recording);
    writeTone(2);
    FakeSoundCard card;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    // This posted Stop can only run if StartRecording or Play lets events run while the card
    // starts.
    QTimer::singleShot(0, &player, [&player] { player.Stop(); });
    if (recording)
        player.StartRecording();
    else
        player.Play();
    QCOMPARE(player.GetMode(), TWavePlayer::Mode::Stopped);
    QCOMPARE(card.device()->state(), FakeAudioDevice::State::Idle);
    // Card time after the stop moves neither the 2000 ms length nor the position.
    card.advance(500);
    QCOMPARE(player.Length(), 2000);
    QCOMPARE(player.Position(), 0);
    // Started again, it works as ever.
    player.StartRecording();
    // Recording 500 ms from 0 overwrites inside the 2000 ms note, so the length stays the same and
    // the position reaches 500.
    card.advance(500);
    player.Stop();
    QCOMPARE(player.Length(), 2000);
    QCOMPARE(player.Position(), 500);
}

// A close that comes while the card stops a recording lets the sound go
// (as a close does) and leaves the player closed, not stopped on nothing.
void WavePlayerTest::closedWhileTheCardStops()
{
    FakeSoundCard card;
    TWavePlayer player;
    player.FileName = m_path;
    player.Open();
    player.StartRecording();
    card.advance(1000);
    // Close is posted so that it runs inside Stop, while the card is stopping.
    QTimer::singleShot(0, &player, [&player] { player.Close(); });
    player.Stop();
    QVERIFY(!player.IsOpen());
    // The 1000 ms just recorded go with the sound, and Save was never called, so the file still
    // holds the empty note.
    QCOMPARE(player.Length(), 0);
    QCOMPARE(card.device()->state(), FakeAudioDevice::State::Idle);
    QCOMPARE(card.deepest(), 1);
    player.Open();
    QCOMPARE(player.Length(), 0); // nothing was saved
    player.StartRecording();
    card.advance(300);
    player.Stop();
    // After reopening, a new 300 ms recording works as usual.
    QCOMPARE(player.Length(), 300);
}

#include "tst_waveplayer.moc"
ORDIVALE_TEST(WavePlayerTest)

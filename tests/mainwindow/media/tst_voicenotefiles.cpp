#include "clinical/voice/dialogSound.h"
#include "core/common/globals.h"
#include "platform/io/WavFile.h"
#include "platform/io/WavePlayer.h"
#include "support/VoiceNoteWindow.h"
#include "testsupport/FakeAudioDevice.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WaveReadBack.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

constexpr qint64 VoiceDiskBytes = 64 * 1024;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// The voice-note files under the window the doctor opens with "Skaņa": on a
// real full disk (a small tmpfs) the doctor reads that the disk is full and
// no empty or cut file stays, so once there is space the note is made and
// records; an empty note an older run left cut short is made anew, and a
// note that cannot be read is kept until the doctor throws it away.
class VoiceNoteFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fullDiskMakesNoNote_data();
    void fullDiskMakesNoNote();
    void fullDiskKeepsRecording();
    void noteLeftByOlderRun_data();
    void noteLeftByOlderRun();

private:
    // Records this long into the open note and stops.
    void record(TfmDlgSound* window, int ms);
    TfmDlgSound* openNote() { return m_note->openNote(); }
    QString notePath() const { return m_note->notePath(); }
    bool noteWindowGone() const { return !m_note->noteWindow(); }

    std::unique_ptr<FakeSoundCard> m_card;
    std::unique_ptr<CheckupNotePractice> m_note;
};

void VoiceNoteFilesTest::init()
{
    m_card = std::make_unique<FakeSoundCard>();
    m_note = std::make_unique<CheckupNotePractice>();
    QVERIFY(m_note->isValid());
}

void VoiceNoteFilesTest::cleanup()
{
    m_note.reset();
    m_card.reset();
    QVERIFY(!SoundDialogActive);
}

void VoiceNoteFilesTest::record(TfmDlgSound* window, int ms)
{
    QTest::mouseClick(window->mpRecord, Qt::LeftButton);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Ieraksts"));
    m_card->advance(ms);
    QTest::mouseClick(window->mpStop, Qt::LeftButton);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Pauze"));
}

void VoiceNoteFilesTest::fullDiskMakesNoNote_data()
{
    QTest::addColumn<bool>("leftBefore");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("no note yet") << false << QByteArray();
    QTest::newRow("an older run's empty file") << true << QByteArray("");
    QTest::newRow("an older run's cut empty note") << true << WavFile::EmptyTemplate().left(30);
}

void VoiceNoteFilesTest::fullDiskMakesNoNote()
{
    QFETCH(bool, leftBefore);
    QFETCH(QByteArray, before);
    const SmallDisk disk(SoundFolder(), VoiceDiskBytes);
    if (!disk.Made())
        QSKIP(qPrintable(disk.Failure()));
    if (leftBefore)
        writeBytes(notePath(), before);
    QVERIFY(disk.Fill());

    TestSupport::ScriptedMessages messages;
    TfmDlgSound* window = openNote();
    QVERIFY(window);
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Skaņas failu \"%1\" nevar izveidot: Diskā nav brīvas vietas").arg(notePath())});
    QCOMPARE(filesIn(SoundFolder()), QStringList{QStringLiteral("filler")});
    // Nothing to play or record into, and no message at every click.
    for (QToolButton* button : {window->mpPlay, window->mpRecord, window->mpDelete})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:00 / 00:00"));
    m_note->practice().activate();
    window->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == window);
    QTest::qWait(50);
    QCOMPARE(messages.texts().size(), 1); // the window's own activation does not ask again

    // With space again, "Skaņa" makes the note, and it records.
    QVERIFY(QFile::remove(QDir(SoundFolder()).filePath(QStringLiteral("filler"))));
    QCOMPARE(openNote(), window);
    QCOMPARE(messages.texts().size(), 1);
    QCOMPARE(fileBytes(notePath()), WavFile::EmptyTemplate());
    QVERIFY(window->mpRecord->isEnabled());
    record(window, 1000);
    window->close();
    QTRY_VERIFY(noteWindowGone());
    const TestSupport::WaveReaderView saved = TestSupport::readWave(notePath());
    QVERIFY2(saved.Error.isEmpty(), qPrintable(saved.Error));
    QCOMPARE(saved.Frames, 22050);
}

// A recording that the full disk cannot take keeps the window and the
// note as it was on the disk; with space again the close saves it.
void VoiceNoteFilesTest::fullDiskKeepsRecording()
{
    const SmallDisk disk(SoundFolder(), VoiceDiskBytes);
    if (!disk.Made())
        QSKIP(qPrintable(disk.Failure()));
    TfmDlgSound* window = openNote();
    QVERIFY(window);
    record(window, 700);
    QVERIFY(disk.Fill());
    TestSupport::ScriptedMessages messages;
    window->close();
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Skaņas failu \"%1\" nevar saglabāt: Diskā nav brīvas vietas").arg(notePath())});
    QVERIFY(window->isVisible());
    QCOMPARE(fileBytes(notePath()), WavFile::EmptyTemplate());
    QCOMPARE(filesIn(SoundFolder()), QStringList({QFileInfo(notePath()).fileName(), "filler"}));

    QVERIFY(QFile::remove(QDir(SoundFolder()).filePath(QStringLiteral("filler"))));
    window->close();
    QTRY_VERIFY(noteWindowGone());
    QCOMPARE(TestSupport::readWave(notePath()).Frames, 22050 * 7 / 10);
}

// What an older run left under the note's name: an empty note cut short
// holds no sound and is made anew; anything else may hold the doctor's
// words, is named in the message and kept until "X" throws it away.
void VoiceNoteFilesTest::noteLeftByOlderRun_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << QByteArray("") << QString();
    QTest::newRow("empty note cut short") << WavFile::EmptyTemplate().left(44) << QString();
    QTest::newRow("not a wave") << QByteArray("ID3\x04\0\0\0\0\0\x21", 10) + QByteArray(400, '\x55')
                                << QStringLiteral("Fails \"%1\" nav nolasāms skaņas fails: nav RIFF WAVE galvas.");
}

void VoiceNoteFilesTest::noteLeftByOlderRun()
{
    QFETCH(QByteArray, left);
    QFETCH(QString, message);
    writeBytes(notePath(), left);
    TestSupport::ScriptedMessages messages;
    TfmDlgSound* window = openNote();
    QVERIFY(window);
    if (message.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(fileBytes(notePath()), WavFile::EmptyTemplate());
    } else {
        QCOMPARE(messages.texts(), QStringList{message.arg(notePath())});
        QCOMPARE(fileBytes(notePath()), left);
        QVERIFY(!window->mpRecord->isEnabled());
        QVERIFY(!window->mpPlay->isEnabled());
        // Closed and opened again, the note is still there.
        window->close();
        QTRY_VERIFY(noteWindowGone());
        QCOMPARE(fileBytes(notePath()), left);
        window = openNote();
        QVERIFY(window);
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY(window->mpDelete->isEnabled());
        QTest::mouseClick(window->mpDelete, Qt::LeftButton);
        QCOMPARE(window->lbStatus->text(), QStringLiteral("Izdzēsts"));
        QCOMPARE(fileBytes(notePath()), WavFile::EmptyTemplate());
        QCOMPARE(messages.texts().size(), 2);
    }
    record(window, 500);
    window->close();
    QTRY_VERIFY(noteWindowGone());
    QCOMPARE(TestSupport::readWave(notePath()).Frames, 22050 / 2);
}

#include "tst_voicenotefiles.moc"
ORDIVALE_TEST(VoiceNoteFilesTest)

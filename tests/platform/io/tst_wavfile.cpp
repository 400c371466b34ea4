/*
 * Checks how WavFile writes and reads wave notes. The empty-note template is compared against
 * bytes written out by hand. Sounds written by Write are read back both by readWave and by Read.
 * Decode is tested on reordered, cut and broken files. toneSound builds the test sounds and
 * wavFileBytes reads files back whole. The full-disk cases run on a SmallDisk mounted inside a
 * temporary folder: they fill it, try the write, then compare the folder listing and any earlier
 * note with what was there before. They are skipped where no such disk can be made.
 */
#include "platform/io/WavFile.h"
#include "testsupport/FakeAudioDevice.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/WaveReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// The empty note, written out by hand from the format's definition.
const QByteArray ExpectedEmptyNote = QByteArray::fromHex("52494646"
                                                         "32000000"
                                                         "57415645" // RIFF, 50, WAVE
                                                         "666d7420"
                                                         "12000000" // "fmt ", 18
                                                         "0100"
                                                         "0100"
                                                         "22560000"
                                                         "22560000"
                                                         "0100"
                                                         "0800" // PCM, mono, 22050, 22050, 1, 8
                                                         "2800" // extra size 40
                                                         "66616374"
                                                         "04000000"
                                                         "00000000" // fact, 4, 0 samples
                                                         "64617461"
                                                         "00000000"); // data, 0

// Returns an empty array when the file can't be opened, so a missing file compares equal to no
// bytes.
QByteArray wavFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The samples are the fake card's tone from frame 0, so two calls with the same arguments give
// equal sounds.
TWaveSound toneSound(quint16 channels, quint32 rate, quint16 bits, qint64 frames)
{
    TWaveSound sound;
    sound.Format = {channels, rate, bits};
    sound.Samples = FakeAudioDevice::Tone(sound.Format, 0, frames);
    return sound;
}

} // namespace

// Wave files: the empty note byte for byte, what the program writes read
// back by Python's wave module, files that are no wave, and writes that a
// real full disk (a small tmpfs) cannot take.
class WavFileTest : public QObject {
    Q_OBJECT
private slots:
    void emptyNoteIsTheTemplate();
    void emptyNoteMakesItsFolder();
    void writtenSoundReadsBack_data();
    void writtenSoundReadsBack();
    void chunksInAnyOrderAndCutData();
    void notWaves_data();
    void notWaves();
    void lengthsInMilliseconds();
    void fullDiskLeavesFilesAsTheyWere_data();
    void fullDiskLeavesFilesAsTheyWere();
};

void WavFileTest::emptyNoteIsTheTemplate()
{
    QCOMPARE(ExpectedEmptyNote.size(), 58);
    // EmptyTemplate must equal the hand-written bytes exactly, all 58 of them.
    QCOMPARE(WavFile::EmptyTemplate(), ExpectedEmptyNote);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Checkup_7.wav"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x')); // a file of that name is replaced
    old.close();
    WavFile::WriteEmpty(path);
    // The whole file must equal the template, so the 5000 old bytes were cut away, not just
    // overwritten at the front.
    QCOMPARE(wavFileBytes(path), ExpectedEmptyNote);

    const TestSupport::WaveReaderView python = TestSupport::readWave(path);
    QVERIFY2(python.Error.isEmpty(), qPrintable(python.Error));
    QCOMPARE(python.Channels, 1);
    QCOMPARE(python.SampleWidth, 1);
    QCOMPARE(python.FrameRate, 22050);
    QCOMPARE(python.Frames, 0);

    // Read gives the empty note as 8-bit mono at 22050 Hz with no length, matching what the
    // readWave view reports.
    const TWaveSound read = WavFile::Read(path);
    QCOMPARE(read.Format, (TWaveFormat{1, 22050, 8}));
    QCOMPARE(read.LengthMs(), 0);
}

void WavFileTest::emptyNoteMakesItsFolder()
{
    QTemporaryDir dir;
    // The sound folder does not exist yet, and WriteEmpty must create it.
    const QString path = QDir(dir.filePath(QStringLiteral("sound"))).filePath(QStringLiteral("Surgery_12.wav"));
    WavFile::WriteEmpty(path);
    QCOMPARE(wavFileBytes(path), ExpectedEmptyNote);
    // Only one level is made: a profile folder that is gone is an error.
    const QString deeper = dir.filePath(QStringLiteral("gone/sound/Checkup_1.wav"));
    QVERIFY_THROWS_EXCEPTION(EWaveFile, WavFile::WriteEmpty(deeper));
}

void WavFileTest::writtenSoundReadsBack_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("frames");
    // 22051 one-byte frames make an odd data size, which must be padded.
    QTest::newRow("8-bit mono, odd size (padded)") << 1 << 22050 << 8 << 22051;
    QTest::newRow("16-bit mono") << 1 << 22050 << 16 << 33075;
    QTest::newRow("16-bit stereo 44100") << 2 << 44100 << 16 << 4410;
    QTest::newRow("no samples") << 1 << 22050 << 16 << 0;
}

void WavFileTest::writtenSoundReadsBack()
{
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, frames);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.wav"));
    const TWaveSound sound = toneSound(quint16(channels), quint32(rate), quint16(bits), frames);
    WavFile::Write(path, sound);

    const TestSupport::WaveReaderView python = TestSupport::readWave(path);
    QVERIFY2(python.Error.isEmpty(), qPrintable(python.Error));
    QCOMPARE(python.Channels, channels);
    QCOMPARE(python.SampleWidth, bits / 8);
    QCOMPARE(python.FrameRate, rate);
    QCOMPARE(python.Frames, frames);
    QCOMPARE(python.Samples, sound.Samples);

    const TWaveSound read = WavFile::Read(path);
    QCOMPARE(read.Format, sound.Format);
    QCOMPARE(read.Samples, sound.Samples);
    // Every case, the odd one included, must leave a file of even size.
    QCOMPARE(wavFileBytes(path).size() % 2, 0);
}

void WavFileTest::chunksInAnyOrderAndCutData()
{
    // A list chunk before the format, an odd-sized one padded, and a data
    // chunk that claims more than the file holds (a note cut short).
    QByteArray bytes = WavFile::Encode(toneSound(1, 22050, 16, 100));
    // Everything after the 12-byte RIFF header: the format and data chunks.
    const QByteArray fmtAndData = bytes.mid(12);
    // Twelve bytes: the LIST header with size 3, three bytes of content, and the pad byte an odd
    // size needs. The length is passed explicitly because the literal contains NUL bytes.
    QByteArray odd("LIST\x03\x00\x00\x00"
                   "abc"
                   "\x00",
        12);
    bytes = bytes.left(12) + odd + fmtAndData;
    // 100 frames of 16-bit mono are 200 data bytes. Chopping 51 leaves 149, which Decode cuts to
    // 74 whole frames of 148 bytes, dropping the half frame.
    bytes.chop(51); // the last 25.5 frames are gone
    const TWaveSound read = WavFile::Decode(bytes);
    QCOMPARE(read.Format, (TWaveFormat{1, 22050, 16}));
    QCOMPARE(read.Samples.size(), 74 * 2);
}

void WavFileTest::notWaves_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each broken copy changes one byte of this good encoding, and its row is named for the field
    // that byte spoils.
    const QByteArray good = WavFile::Encode(toneSound(1, 22050, 8, 10));
    QByteArray compressed = good;
    compressed[20] = 2; // ADPCM
    QByteArray noChannels = good;
    noChannels[22] = 0;
    QByteArray twelveBits = good;
    twelveBits[34] = 12;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("Vārds,Uzvārds\r\n");
    QTest::newRow("header only") << good.left(12);
    QTest::newRow("format cut") << good.left(30);
    QTest::newRow("no data chunk") << good.left(36);
    QTest::newRow("compressed") << compressed;
    QTest::newRow("no channels") << noChannels;
    QTest::newRow("12 bits") << twelveBits;
    // The 24 bytes from offset 12 are moved behind everything from offset 36, so the data chunk
    // comes before the format.
    QTest::newRow("data before format") << good.left(12) + good.mid(36) + good.mid(12, 24);
}

void WavFileTest::notWaves()
{
    QFETCH(QByteArray, bytes);
    // Every row must throw EWaveFile instead of returning a sound.
    QVERIFY_THROWS_EXCEPTION(EWaveFile, WavFile::Decode(bytes, QStringLiteral("x.wav")));
}

void WavFileTest::lengthsInMilliseconds()
{
    const TWaveSound sound = toneSound(1, 22050, 16, 22050 * 75);
    QCOMPARE(sound.LengthMs(), 75000);
    // 61 s of 16-bit mono begin 22050 × 61 frames × 2 bytes = 2690100 bytes in.
    QCOMPARE(sound.OffsetOfMs(61000), 22050LL * 61 * 2);
    // A time far past the 75 s end is clamped to the size of the samples.
    QCOMPARE(sound.OffsetOfMs(99000000), sound.Samples.size());
    // 3 bytes is one and a half frames, a small fraction of a millisecond, which counts as 0.
    QCOMPARE(sound.MsOfOffset(3), 0);
}

// Written whole or not at all: on a full disk the write fails with the
// system's own cause, and the folder holds what it held, a note already
// there byte for byte, whether the bytes fit a write buffer or not.
void WavFileTest::fullDiskLeavesFilesAsTheyWere_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<bool>("noteBefore");
    // Six rows, each written new and over an earlier note: the empty note; 2000 frames of 16-bit
    // (4000 bytes); and 44100 frames (88200 bytes), more than the whole 64 KiB disk.
    for (const bool before : {false, true}) {
        const char* over = before ? "over a note" : "new";
        QTest::addRow("empty note, %s", over) << true << qint64(0) << before;
        QTest::addRow("short recording, %s", over) << false << qint64(2000) << before;
        QTest::addRow("long recording, %s", over) << false << qint64(22050 * 2) << before;
    }
}

void WavFileTest::fullDiskLeavesFilesAsTheyWere()
{
    QFETCH(bool, empty);
    QFETCH(qint64, frames);
    QFETCH(bool, noteBefore);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sound"));
    // A 64 KiB disk is mounted at the sound folder; where mounting fails, the test is skipped with
    // the reason.
    const SmallDisk disk(folder, 64 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable(disk.Failure()));
    const QString path = QDir(folder).filePath(QStringLiteral("Checkup_7.wav"));
    // The bytes an earlier note must still have after the failed write.
    const QByteArray before = WavFile::Encode(toneSound(1, 22050, 8, 300));
    if (noteBefore)
        WavFile::Write(path, toneSound(1, 22050, 8, 300));
    QVERIFY(disk.Fill());
    // The listing is taken after Fill, with hidden and system files included, so any file the
    // failed write leaves behind makes the lists differ.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);

    // A write that does not throw leaves this empty, which fails the comparison below.
    QString systemText;
    try {
        if (empty)
            WavFile::WriteEmpty(path);
        else
            WavFile::Write(path, toneSound(1, 22050, 16, frames));
    } catch (const EWaveFile& failure) {
        systemText = failure.SystemText();
    }
    // The cause must be the system's own no-space message.
    QCOMPARE(systemText, qt_error_string(ENOSPC));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
    if (noteBefore)
        QCOMPARE(wavFileBytes(path), before);
}

#include "tst_wavfile.moc"
ORDIVALE_TEST(WavFileTest)

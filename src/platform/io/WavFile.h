#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

// PCM sound as a voice note holds it: the format and the sample bytes.
struct TWaveFormat {
    quint16 Channels = 1;
    quint32 SampleRate = 22050;
    quint16 BitsPerSample = 8;

    int BytesPerFrame() const { return Channels * ((BitsPerSample + 7) / 8); }
    qint64 BytesPerSecond() const { return qint64(SampleRate) * BytesPerFrame(); }
    bool operator==(const TWaveFormat&) const = default;
};

struct TWaveSound {
    TWaveFormat Format;
    QByteArray Samples;

    // Whole milliseconds of sound.
    qint64 LengthMs() const;
    // Milliseconds <-> byte offsets, on whole frames.
    qint64 OffsetOfMs(qint64 ms) const;
    qint64 MsOfOffset(qint64 offset) const;
};

// A wave file that cannot be read or written; the message names the file.
// A failure of the system keeps the system's own text apart, so that the
// program can say its cause in its own words.
class EWaveFile : public std::runtime_error {
public:
    explicit EWaveFile(const QString& message);
    EWaveFile(const QString& failure, const QString& systemText);
    QString Message() const { return QString::fromUtf8(what()); }
    // What failed, without the system's text ("... nevar saglabāt").
    const QString& Failure() const { return m_failure; }
    // The system's text of the cause; empty when the file itself is wrong.
    const QString& SystemText() const { return m_systemText; }

private:
    QString m_failure;
    QString m_systemText;
};

// Reading and writing RIFF wave files (uncompressed PCM, 8 to 32 bits).
namespace WavFile {

// The 58 bytes of a note without samples: 8-bit mono 22050 Hz PCM, an
// 18-byte format chunk (its extra-size field 40), a fact chunk of 0 samples
// and an empty data chunk.
QByteArray EmptyTemplate();

// The sound a file's bytes hold. Chunks are read in any order and unknown
// ones skipped; a data chunk that claims more than the file holds gives what
// is there. Throws EWaveFile when the bytes are no PCM wave.
TWaveSound Decode(const QByteArray& bytes, const QString& fileName = QString());
// Whether the bytes are the first part of the empty template, short of all
// of it: what an empty note cut short by a full disk holds, no sound.
bool IsCutEmptyNote(const QByteArray& bytes);
// A canonical file: RIFF header, a 16-byte PCM format chunk, the data chunk.
QByteArray Encode(const TWaveSound& sound);

TWaveSound Read(const QString& path);
// Written whole or not at all (a temporary file renamed over the old one).
void Write(const QString& path, const TWaveSound& sound);
// Creates the file's folder when it is missing (one level) and writes the
// empty template, replacing any file of that name; written whole or not at
// all, like Write.
void WriteEmpty(const QString& path);

} // namespace WavFile

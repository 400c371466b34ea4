/*
 * Reads and writes voice notes as RIFF WAVE files of uncompressed PCM, and maps milliseconds to
 * sample offsets. Decode walks the chunks after the 12-byte RIFF header, reads the format through
 * readFormatChunk and stops at the data chunk; Encode writes a 44-byte header and the samples.
 * Read decodes a whole file, while Write and WriteEmpty go through writeWhole, so a file is
 * replaced only when complete. Failures throw EWaveFile naming the file.
 */
#include "platform/io/WavFile.h"

#include "platform/io/PatientFileMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr quint16 WavePcmTag = 1;
constexpr int RiffHeaderSize = 12;
constexpr int ChunkHeaderSize = 8;
constexpr int PcmFormatChunkSize = 16;
// A voice note of more than this is no voice note: refused rather than held in memory.
constexpr qint64 WaveLargestFile = qint64(1) << 31;

void putTag(QByteArray& out, const char* tag)
{
    out.append(tag, 4);
}

void putU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// No bounds check: the chunk loop keeps header reads in range, and format fields are read only
// once 16 bytes are known to be there.
quint32 u32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

QString shownName(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("(atmiņā)") : QDir::toNativeSeparators(fileName);
}

// For content that is no wave, so the exception has no system text.
[[noreturn]] void notWave(const QString& fileName, const QString& why)
{
    throw EWaveFile(QStringLiteral("Fails \"%1\" nav nolasāms skaņas fails: %2.").arg(shownName(fileName), why));
}

// Reads channels at offset 2, rate at 4 and bits at 14; byte rate and block alignment are derived,
// not read. Accepted: 1 to 8 channels, 1000 to 384000 Hz, and 8, 16, 24 or 32 bits.
TWaveFormat readFormatChunk(const QByteArray& bytes, qsizetype at, quint32 size, const QString& fileName)
{
    if (size < PcmFormatChunkSize)
        notWave(fileName, QStringLiteral("formāta daļa ir par īsu"));
    if (u16At(bytes, at) != WavePcmTag)
        notWave(fileName, QStringLiteral("tas nav nesaspiests PCM ieraksts"));
    TWaveFormat format;
    format.Channels = u16At(bytes, at + 2);
    format.SampleRate = u32At(bytes, at + 4);
    format.BitsPerSample = u16At(bytes, at + 14);
    if (format.Channels < 1 || format.Channels > 8 || format.SampleRate < 1000 || format.SampleRate > 384000
        || format.BitsPerSample < 8 || format.BitsPerSample > 32 || format.BitsPerSample % 8 != 0)
        notWave(fileName, QStringLiteral("nepazīstams skaņas formāts"));
    return format;
}

// A temporary file renamed over the old one once all of it is on the disk:
// a full disk leaves neither a cut file nor an empty one. Unbuffered: a
// failure of the last buffered bytes would not keep the file from being
// renamed into place.
void writeWhole(const QString& path, const QByteArray& bytes, const char* failure)
{
    QSaveFile file(path);
    // QSaveFile drops its uncommitted temporary file, so on any failure the old file stays as it
    // was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !LimitToGroup(file.handle())
        || file.write(bytes) != bytes.size() || !file.commit())
        throw EWaveFile(QString::fromUtf8(failure).arg(shownName(path)), file.errorString());
}

} // namespace

EWaveFile::EWaveFile(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_failure(message)
{
}

EWaveFile::EWaveFile(const QString& failure, const QString& systemText)
    : std::runtime_error(QStringLiteral("%1: %2").arg(failure, systemText).toStdString())
    , m_failure(failure)
    , m_systemText(systemText)
{
}

qint64 TWaveSound::LengthMs() const
{
    // 22050 bytes of 8-bit mono at 22050 Hz give 1000 ms; 22049 give 999.
    return MsOfOffset(Samples.size());
}

qint64 TWaveSound::OffsetOfMs(qint64 ms) const
{
    // 1500 ms at 22050 Hz is 33075 frames, byte 132300 in 16-bit stereo; a negative time gives 0,
    // and one past the end gives the sample size.
    const qint64 frames = ms * qint64(Format.SampleRate) / 1000;
    return qBound<qint64>(0, frames * Format.BytesPerFrame(), Samples.size());
}

qint64 TWaveSound::MsOfOffset(qint64 offset) const
{
    // An offset inside a frame rounds down: at 4 bytes a frame, offset 7 is frame 1.
    const qint64 frames = offset / Format.BytesPerFrame();
    return frames * 1000 / Format.SampleRate;
}

namespace WavFile {

QByteArray EmptyTemplate()
{
    QByteArray out;
    putTag(out, "RIFF");
    // 58 bytes less the 8 of the RIFF tag and this field.
    putU32(out, 50);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // The 16 PCM fields plus the 2-byte extra-size field; Decode skips these and the fact chunk
    // and gives an empty sound.
    putU32(out, 18);
    putU16(out, WavePcmTag);
    putU16(out, 1);     // mono
    putU32(out, 22050); // samples per second
    putU32(out, 22050); // bytes per second
    putU16(out, 1);     // block alignment
    putU16(out, 8);     // bits per sample
    putU16(out, 40);    // extra format bytes, as the empty notes have always said
    putTag(out, "fact");
    putU32(out, 4);
    putU32(out, 0);
    putTag(out, "data");
    putU32(out, 0);
    return out;
}

TWaveSound Decode(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() < RiffHeaderSize || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        notWave(fileName, QStringLiteral("nav RIFF WAVE galvas"));
    TWaveSound sound;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype at = RiffHeaderSize;
    while (at + ChunkHeaderSize <= bytes.size()) {
        const QByteArray tag = bytes.mid(at, 4);
        const quint32 size = u32At(bytes, at + 4);
        const qsizetype body = at + ChunkHeaderSize;
        // A data chunk claiming 1000 bytes with 600 left gives 600.
        const qsizetype available = qMin<qint64>(size, bytes.size() - body);
        if (tag == "fmt ") {
            // The first 16 bytes must be present, or all of them if the chunk claims fewer, which
            // readFormatChunk then refuses.
            if (available < qsizetype(qMin<quint32>(size, PcmFormatChunkSize)))
                notWave(fileName, QStringLiteral("formāta daļa ir nepilnīga"));
            sound.Format = readFormatChunk(bytes, body, size, fileName);
            haveFormat = true;
        } else if (tag == "data") {
            // Without a format the frame size is unknown; a second format chunk before the data
            // replaces the first.
            if (!haveFormat)
                notWave(fileName, QStringLiteral("dati pirms formāta"));
            // A note cut short keeps the whole frames it has.
            const qsizetype whole = available - available % sound.Format.BytesPerFrame();
            sound.Samples = bytes.mid(body, whole);
            haveData = true;
            break;
        }
        // Chunks are padded to an even size.
        at = body + qsizetype(size) + (size & 1);
    }
    if (!haveFormat)
        notWave(fileName, QStringLiteral("nav formāta daļas"));
    if (!haveData)
        notWave(fileName, QStringLiteral("nav datu daļas"));
    return sound;
}

QByteArray Encode(const TWaveSound& sound)
{
    const TWaveFormat& f = sound.Format;
    const quint32 dataSize = quint32(sound.Samples.size());
    const bool pad = dataSize & 1;
    QByteArray out;
    out.reserve(RiffHeaderSize + 2 * ChunkHeaderSize + PcmFormatChunkSize + sound.Samples.size() + 1);
    putTag(out, "RIFF");
    // "WAVE" (4), the format chunk (24), the data header (8), the samples and any pad byte: 3
    // samples give 40.
    putU32(out, 4 + ChunkHeaderSize + PcmFormatChunkSize + ChunkHeaderSize + dataSize + (pad ? 1 : 0));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, PcmFormatChunkSize);
    putU16(out, WavePcmTag);
    putU16(out, f.Channels);
    putU32(out, f.SampleRate);
    putU32(out, quint32(f.BytesPerSecond()));
    putU16(out, quint16(f.BytesPerFrame()));
    putU16(out, f.BitsPerSample);
    putTag(out, "data");
    putU32(out, dataSize);
    out.append(sound.Samples);
    if (pad)
        out.append('\0');
    return out;
}

bool IsCutEmptyNote(const QByteArray& bytes)
{
    const QByteArray empty = EmptyTemplate();
    return bytes.size() < empty.size() && empty.startsWith(bytes);
}

TWaveSound Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EWaveFile(QStringLiteral("Skaņas failu \"%1\" nevar atvērt").arg(shownName(path)), file.errorString());
    // Checked before readAll, so an oversized file is never loaded.
    if (file.size() > WaveLargestFile)
        notWave(path, QStringLiteral("tas ir par lielu"));
    return Decode(file.readAll(), path);
}

void Write(const QString& path, const TWaveSound& sound)
{
    writeWhole(path, Encode(sound), "Skaņas failu \"%1\" nevar saglabāt");
}

void WriteEmpty(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Makes only the last folder level; if that fails, the write below throws.
    QDir().mkdir(folder);
    writeWhole(path, EmptyTemplate(), "Skaņas failu \"%1\" nevar izveidot");
}

} // namespace WavFile

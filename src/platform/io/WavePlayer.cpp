#include "platform/io/WavePlayer.h"

#include "platform/io/AudioDevice.h"

TWavePlayer::TWavePlayer(QObject* parent)
    : QObject(parent)
{
}

TWavePlayer::~TWavePlayer()
{
    if (m_device)
        m_device->Stop();
}

void TWavePlayer::Open()
{
    Close();
    m_sound = WavFile::Read(FileName);
    m_position = 0;
    m_mode = Mode::Stopped;
}

void TWavePlayer::Close()
{
    if (m_mode == Mode::Playing || m_mode == Mode::Recording)
        Stop();
    m_sound = TWaveSound();
    m_position = 0;
    m_mode = Mode::NotReady;
}

void TWavePlayer::requireOpen() const
{
    if (m_mode == Mode::NotReady)
        throw EWaveFile(QStringLiteral("Skaņas ieraksts nav atvērts."));
}

TAudioDevice& TWavePlayer::device()
{
    if (!m_device) {
        m_device = CreateAudioDevice();
        connect(m_device.get(), &TAudioDevice::captured, this, &TWavePlayer::keepCaptured);
        connect(m_device.get(), &TAudioDevice::drained, this, &TWavePlayer::playbackDrained);
    }
    return *m_device;
}

void TWavePlayer::Play()
{
    requireOpen();
    if (m_mode == Mode::Playing || m_mode == Mode::Recording)
        Stop();
    if (m_position >= Length())
        m_position = 0;
    const qint64 from = m_sound.OffsetOfMs(m_position);
    device().StartPlayback(m_sound.Format, m_sound.Samples.mid(from));
    m_startedAt = m_sound.MsOfOffset(from);
    m_mode = Mode::Playing;
}

void TWavePlayer::StartRecording()
{
    requireOpen();
    if (m_mode == Mode::Playing || m_mode == Mode::Recording)
        Stop();
    TAudioDevice& card = device();
    if (m_sound.Samples.isEmpty())
        m_sound.Format = card.RecordingFormat();
    m_recordOffset = m_sound.OffsetOfMs(m_position);
    m_recordedBytes = 0;
    card.StartCapture(m_sound.Format);
    m_mode = Mode::Recording;
}

void TWavePlayer::keepCaptured(const QByteArray& bytes)
{
    if (m_mode != Mode::Recording)
        return;
    // What was recorded over is replaced; what goes past the end is added.
    const qint64 at = m_recordOffset + m_recordedBytes;
    const qint64 overlap = qBound<qint64>(0, m_sound.Samples.size() - at, bytes.size());
    if (overlap > 0)
        m_sound.Samples.replace(at, overlap, bytes.constData(), overlap);
    m_sound.Samples.append(bytes.constData() + overlap, bytes.size() - overlap);
    m_recordedBytes += bytes.size();
}

void TWavePlayer::playbackDrained()
{
    if (m_mode != Mode::Playing)
        return;
    m_device->Stop();
    m_position = Length();
    m_mode = Mode::Stopped;
    emit Notify();
}

void TWavePlayer::Stop()
{
    if (m_mode == Mode::Playing || m_mode == Mode::Recording) {
        const qint64 at = Position();
        const bool recording = m_mode == Mode::Recording;
        m_device->Stop(); // the last block heard still arrives
        if (recording) {
            const qint64 frame = m_sound.Format.BytesPerFrame();
            m_sound.Samples.truncate(m_sound.Samples.size() - m_sound.Samples.size() % frame);
            m_position = m_sound.MsOfOffset(m_recordOffset + m_recordedBytes);
        } else {
            m_position = at;
        }
        m_mode = Mode::Stopped;
    }
}

void TWavePlayer::Save()
{
    requireOpen();
    WavFile::Write(FileName, m_sound);
}

qint64 TWavePlayer::Length() const
{
    return m_sound.LengthMs();
}

qint64 TWavePlayer::Position() const
{
    switch (m_mode) {
    case Mode::Playing:
        return qMin(Length(), m_startedAt + m_device->ElapsedUSecs() / 1000);
    case Mode::Recording:
        return m_sound.MsOfOffset(m_recordOffset + m_recordedBytes);
    default:
        return m_position;
    }
}

void TWavePlayer::SetPosition(qint64 ms)
{
    requireOpen();
    const bool playing = m_mode == Mode::Playing;
    if (playing || m_mode == Mode::Recording)
        Stop();
    m_position = qBound<qint64>(0, ms, Length());
    if (playing)
        Play();
}

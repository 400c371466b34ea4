#include "platform/io/WavePlayer.h"

#include "platform/io/AudioDevice.h"

TWavePlayer::TWavePlayer(QObject* parent)
    : QObject(parent)
{
}

TWavePlayer::~TWavePlayer()
{
    if (m_device && (m_mode == Mode::Playing || m_mode == Mode::Recording))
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
    ++m_take;
    m_capturing = false;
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
        connect(m_device.get(), &TAudioDevice::lost, this, &TWavePlayer::deviceLost);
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
    TAudioDevice& card = device();
    m_startedAt = m_sound.MsOfOffset(from);
    m_mode = Mode::Playing;
    m_capturing = false; // a recording stopped from inside its stop hears no more
    StartDevice([&] { card.StartPlayback(m_sound.Format, m_sound.Samples.mid(from)); });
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
    m_mode = Mode::Recording;
    m_capturing = true;
    StartDevice([&] { card.StartCapture(m_sound.Format); });
}

void TWavePlayer::StartDevice(const std::function<void()>& start)
{
    // The player is already in the mode it starts into: events run while
    // the device starts, and a stop or close among them sees what is
    // starting and ends it.
    const quint64 take = ++m_take;
    try {
        start();
    } catch (...) {
        if (m_take == take) {
            m_mode = Mode::Stopped;
            m_capturing = false;
        }
        throw;
    }
    // Stopped, closed or started anew meanwhile: what this start began is
    // no longer wanted, unless a later start runs on the device now.
    if (m_take != take && m_mode != Mode::Playing && m_mode != Mode::Recording)
        m_device->Stop();
}

void TWavePlayer::keepCaptured(const QByteArray& bytes)
{
    if (!m_capturing)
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
    ++m_take;
    m_position = Length();
    m_mode = Mode::Stopped;
    m_device->Stop();
    emit Notify();
}

void TWavePlayer::deviceLost(const QString& message)
{
    if (m_mode != Mode::Playing && m_mode != Mode::Recording)
        return;
    Stop();
    emit Failed(message);
}

void TWavePlayer::Stop()
{
    if (m_mode != Mode::Playing && m_mode != Mode::Recording)
        return;
    // Stopped before the device is: its stop lets events run, and whatever
    // they do with the player finds it stopped (a stop among them returns
    // at once) while the last block heard still arrives.
    m_position = Position();
    m_mode = Mode::Stopped;
    const quint64 take = ++m_take;
    m_device->Stop();
    if (m_take != take || !m_capturing)
        return; // closed or started anew meanwhile: that state stands
    m_capturing = false;
    const qint64 frame = m_sound.Format.BytesPerFrame();
    m_sound.Samples.truncate(m_sound.Samples.size() - m_sound.Samples.size() % frame);
    m_position = m_sound.MsOfOffset(m_recordOffset + m_recordedBytes);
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

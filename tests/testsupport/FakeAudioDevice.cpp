/*
 * Simulates a sound card whose clock moves only through Advance: playback stores its duration and
 * emits drained once that much time has passed, while capture emits generated sine samples for
 * each frame that has come due. Starts and stops wait a few milliseconds in a nested event loop,
 * and LetEventsRun lets a start that a newer call overrode during that wait return without effect.
 * CallScope counts how deeply these calls nest, per device and across a card. FakeSoundCard
 * installs a factory handing out these devices and restores the previous factory when destroyed.
 */
#include "FakeAudioDevice.h"

#include <QEventLoop>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double FakeToneHz = 440.0;
// How long the sound service takes to start or stop a stream.
constexpr int StreamChangeMs = 5;
} // namespace

void FakeAudioDevice::StartPlayback(const TWaveFormat& format, const QByteArray& samples)
{
    const CallScope call(*this);
    // A start superseded during its wait changes nothing, so the last call made decides the state.
    if (!LetEventsRun())
        return;
    m_format = format;
    m_streaming = true;
    m_state = State::Playing;
    m_elapsedUs = 0;
    // Multiplies before dividing, in 64 bits: if BytesPerSecond gives 88200, then 44100 bytes last
    // 500000 µs.
    m_playingUs = qint64(samples.size()) * 1000000 / format.BytesPerSecond();
    ++playbacks;
}

void FakeAudioDevice::StartCapture(const TWaveFormat& format)
{
    const CallScope call(*this);
    if (!LetEventsRun())
        return;
    m_format = format;
    m_streaming = true;
    m_state = State::Capturing;
    m_elapsedUs = 0;
    m_framesHeard = 0;
    ++captures;
}

void FakeAudioDevice::Stop()
{
    const CallScope call(*this);
    // As on a real card, only a stream that is there takes time to stop.
    m_state = State::Idle;
    // Only a stream still open takes time to stop; a second Stop clears nothing and returns at
    // once, and the state is already Idle whatever runs during the wait.
    if (std::exchange(m_streaming, false))
        LetEventsRun();
}

FakeAudioDevice::CallScope::CallScope(FakeAudioDevice& device)
    : m_device(device)
{
    ++m_device.m_depth;
    m_device.deepest = std::max(m_device.deepest, m_device.m_depth);
    // Also raised on the card, so the figure outlives devices that are deleted later.
    if (m_device.deepestOnCard)
        *m_device.deepestOnCard = std::max(*m_device.deepestOnCard, m_device.m_depth);
}

FakeAudioDevice::CallScope::~CallScope()
{
    --m_device.m_depth;
}

bool FakeAudioDevice::LetEventsRun()
{
    // Any start or stop entered during the wait below increments m_calls again, so the numbers no
    // longer match afterwards.
    const int call = ++m_calls;
    QEventLoop wait;
    QTimer::singleShot(StreamChangeMs, &wait, &QEventLoop::quit);
    wait.exec();
    // A start or stop that ran meanwhile decided what the device does.
    return call == m_calls;
}

void FakeAudioDevice::Advance(int ms)
{
    if (m_state == State::Idle)
        return;
    m_elapsedUs += qint64(ms) * 1000;
    if (m_state == State::Capturing) {
        // Frames due since the start: at 8000 Hz, 250 ms gives 2000 frames; with none heard yet
        // all 2000 are emitted, and the next 250 ms adds 2000 more, continuing the wave from where
        // it stopped.
        const qint64 due = m_elapsedUs * m_format.SampleRate / 1000000;
        const QByteArray heard = Tone(m_format, m_framesHeard, due - m_framesHeard);
        m_framesHeard = due;
        emit captured(heard);
        return;
    }
    // Clamps elapsed time to the sound's length and goes Idle, so drained is emitted only once.
    if (m_elapsedUs >= m_playingUs) {
        m_elapsedUs = m_playingUs;
        m_state = State::Idle;
        emit drained();
    }
}

QByteArray FakeAudioDevice::Tone(const TWaveFormat& format, qint64 firstFrame, qint64 frames)
{
    QByteArray out;
    const int width = format.BitsPerSample / 8;
    out.reserve(frames * format.BytesPerFrame());
    for (qint64 f = firstFrame; f < firstFrame + frames; ++f) {
        const double s = std::sin(2 * M_PI * FakeToneHz * double(f) / format.SampleRate);
        for (int c = 0; c < format.Channels; ++c) {
            if (width == 1) {
                // Unsigned 8-bit samples centred on 128 with amplitude 60, giving 68 to 188.
                out.append(char(quint8(128 + std::lround(s * 60))));
            } else {
                char bytes[4];
                // Amplitude 8000 at 16 bits, shifted left for wider samples to keep the same share
                // of the range; the lowest width bytes of the little-endian value are written, so
                // for 3 bytes the shift is 8.
                qToLittleEndian(qint32(std::lround(s * 8000)) << (8 * (width - 2)), bytes);
                out.append(bytes, width);
            }
        }
    }
    return out;
}

FakeSoundCard::FakeSoundCard()
{
    m_previous = SetAudioDeviceFactory([this]() -> std::unique_ptr<TAudioDevice> {
        // Checked on each request, so refuse can be set or cleared between plays.
        if (refuse)
            throw EAudioDevice(QStringLiteral("Datoram nav skaņas ierīces."));
        auto device = std::make_unique<FakeAudioDevice>();
        // Each new device reports into this card's counter and becomes the one advance drives.
        device->deepestOnCard = &m_deepest;
        m_last = device.get();
        return device;
    });
}

FakeSoundCard::~FakeSoundCard()
{
    // The factory in place before this card comes back once the card is destroyed.
    SetAudioDeviceFactory(std::move(m_previous));
}

void FakeSoundCard::advance(int ms)
{
    // m_last is a QPointer and becomes null once the device is deleted, so advance then does
    // nothing.
    if (m_last)
        m_last->Advance(ms);
}

#include "platform/io/PulseAudioDevice.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <thread>
#include <utility>

#include <pulse/error.h>
#include <pulse/simple.h>

namespace {

// What one read or write moves, and how far a playback runs ahead of what
// is heard: small, so that the position shown follows the sound closely.
constexpr qint64 PulseBlockMs = 50;
constexpr qint64 PulseAheadMs = 100;
constexpr uint32_t PulseServerChooses = uint32_t(-1);

pa_sample_format_t pulseSampleFormat(const TWaveFormat& format)
{
    switch (format.BitsPerSample) {
    case 8:
        return PA_SAMPLE_U8;
    case 16:
        return PA_SAMPLE_S16LE;
    case 24:
        return PA_SAMPLE_S24LE;
    case 32:
        return PA_SAMPLE_S32LE;
    default:
        throw EAudioDevice(QStringLiteral("Skaņas ierīce nevar atskaņot %1 bitu ierakstus.").arg(format.BitsPerSample));
    }
}

uint32_t bytesOfMs(const TWaveFormat& format, qint64 ms)
{
    const qint64 frames = qMax<qint64>(1, format.SampleRate * ms / 1000);
    return uint32_t(frames * format.BytesPerFrame());
}

qint64 usecsOfBytes(const TWaveFormat& format, qint64 bytes)
{
    return bytes / format.BytesPerFrame() * 1000000 / format.SampleRate;
}

// What the doctor reads when a stream cannot be made: what is missing.
QString refusalText(pa_stream_direction_t direction, int error, const TWaveFormat& format)
{
    const bool playback = direction == PA_STREAM_PLAYBACK;
    switch (error) {
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_CONNECTIONTERMINATED:
    case PA_ERR_INVALIDSERVER:
    case PA_ERR_TIMEOUT:
        return QStringLiteral("Datoram nav skaņas ierīces: skaņas serveris nedarbojas.");
    case PA_ERR_NOENTITY:
        return playback ? QStringLiteral("Datoram nav skaņas izvades ierīces.")
                        : QStringLiteral("Datoram nav mikrofona.");
    case PA_ERR_NOTSUPPORTED:
        return QStringLiteral("Skaņas ierīce neatbalsta formātu %1 Hz, %2 kanāli.")
            .arg(format.SampleRate)
            .arg(format.Channels);
    default:
        return playback ? QStringLiteral("Skaņas izvades ierīci nevar atvērt.")
                        : QStringLiteral("Mikrofonu nevar atvērt.");
    }
}

pa_simple* connectStream(pa_stream_direction_t direction, const TWaveFormat& format)
{
    pa_sample_spec spec;
    spec.format = pulseSampleFormat(format);
    spec.rate = format.SampleRate;
    spec.channels = uint8_t(format.Channels);
    pa_buffer_attr buffer;
    buffer.maxlength = PulseServerChooses;
    buffer.prebuf = PulseServerChooses;
    buffer.minreq = PulseServerChooses;
    buffer.tlength = direction == PA_STREAM_PLAYBACK ? bytesOfMs(format, PulseAheadMs) : PulseServerChooses;
    buffer.fragsize = direction == PA_STREAM_RECORD ? bytesOfMs(format, PulseBlockMs) : PulseServerChooses;
    QByteArray program = QCoreApplication::applicationName().toUtf8();
    if (program.isEmpty())
        program = "Ordivale";
    int error = 0;
    // No device named: the server's default output or input as it is now.
    pa_simple* stream = pa_simple_new(nullptr, program.constData(), direction, nullptr, "Skaņas ieraksts", &spec,
        nullptr, &buffer, &error);
    if (!stream)
        throw EAudioDevice(refusalText(direction, error, format));
    return stream;
}

} // namespace

// One playback or recording: its own connection to the server, fed or read
// by a thread of its own, since the simple connection blocks while the
// server takes or gives sound.
class TPulseAudioDevice::Stream {
public:
    Stream(TPulseAudioDevice* device, pa_stream_direction_t direction, const TWaveFormat& format, QByteArray samples)
        : m_device(device)
        , m_direction(direction)
        , m_format(format)
        , m_samples(std::move(samples))
        , m_connection(connectStream(direction, format))
    {
        m_thread = std::thread([this] { m_direction == PA_STREAM_PLAYBACK ? play() : listen(); });
    }

    ~Stream()
    {
        Finish();
        pa_simple_free(m_connection);
    }

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Once it returns the thread is gone and nothing more is heard.
    void Finish()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    bool IsCapture() const { return m_direction == PA_STREAM_RECORD; }

    QByteArray TakeHeard()
    {
        m_told = false;
        const QMutexLocker lock(&m_heardLock);
        return std::exchange(m_heard, QByteArray());
    }

    // True once, when the playback was heard to its end.
    bool TakeEnd() { return m_ended.exchange(false); }
    // What is missing, once, when the server ended the stream.
    QString TakeLoss()
    {
        const int error = m_lostWith.exchange(0);
        return error ? refusalText(m_direction, error, m_format) : QString();
    }

    qint64 ElapsedUSecs() const { return m_elapsedUs; }

private:
    void play()
    {
        const qsizetype block = bytesOfMs(m_format, PulseBlockMs);
        // The server takes whole frames only.
        const qsizetype total = m_samples.size() - m_samples.size() % m_format.BytesPerFrame();
        qsizetype at = 0;
        int error = 0;
        while (!m_stop && at < total) {
            const qsizetype length = qMin(block, total - at);
            if (pa_simple_write(m_connection, m_samples.constData() + at, size_t(length), &error) < 0) {
                lose(error); // the server went away: the sound ends here
                return;
            }
            at += length;
            // What was handed on less what still waits in the server.
            const pa_usec_t waiting = pa_simple_get_latency(m_connection, &error);
            if (waiting != pa_usec_t(-1))
                m_elapsedUs = qMax<qint64>(0, usecsOfBytes(m_format, at) - qint64(waiting));
        }
        if (m_stop)
            return;
        if (pa_simple_drain(m_connection, &error) < 0) {
            lose(error);
            return;
        }
        m_elapsedUs = usecsOfBytes(m_format, total);
        m_ended = true;
        tell();
    }

    void listen()
    {
        QByteArray block(bytesOfMs(m_format, PulseBlockMs), '\0');
        int error = 0;
        qint64 heard = 0;
        while (!m_stop) {
            if (pa_simple_read(m_connection, block.data(), size_t(block.size()), &error) < 0) {
                lose(error); // the server went away: what was heard stays
                return;
            }
            heard += block.size();
            m_elapsedUs = usecsOfBytes(m_format, heard);
            {
                const QMutexLocker lock(&m_heardLock);
                m_heard.append(block);
            }
            tell();
        }
    }

    void lose(int error)
    {
        if (m_stop)
            return; // ended by the stop itself
        m_lostWith = error ? error : PA_ERR_CONNECTIONTERMINATED;
        tell();
    }

    // Wakes the device in the main thread, once until it has taken what
    // there is.
    void tell()
    {
        if (!m_told.exchange(true))
            QMetaObject::invokeMethod(
                m_device, [device = m_device] { device->deliver(); }, Qt::QueuedConnection);
    }

    TPulseAudioDevice* m_device;
    const pa_stream_direction_t m_direction;
    const TWaveFormat m_format;
    const QByteArray m_samples;
    pa_simple* const m_connection;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_told = false;
    std::atomic<bool> m_ended = false;
    std::atomic<int> m_lostWith = 0;
    std::atomic<qint64> m_elapsedUs = 0;
    QMutex m_heardLock;
    QByteArray m_heard;
};

TPulseAudioDevice::TPulseAudioDevice(QObject* parent)
    : TAudioDevice(parent)
{
}

TPulseAudioDevice::~TPulseAudioDevice()
{
    m_stream.reset();
}

void TPulseAudioDevice::StartPlayback(const TWaveFormat& format, const QByteArray& samples)
{
    Stop();
    m_stream = std::make_unique<Stream>(this, PA_STREAM_PLAYBACK, format, samples);
}

void TPulseAudioDevice::StartCapture(const TWaveFormat& format)
{
    Stop();
    m_stream = std::make_unique<Stream>(this, PA_STREAM_RECORD, format, QByteArray());
}

void TPulseAudioDevice::Stop()
{
    // Taken from the device first: what is handed on below may reach a
    // stop again, which then finds nothing to end.
    std::unique_ptr<Stream> stream = std::move(m_stream);
    if (!stream)
        return;
    stream->Finish();
    if (stream->IsCapture()) {
        const QByteArray last = stream->TakeHeard();
        if (!last.isEmpty())
            emit captured(last); // what was heard up to the stop belongs to the note
    }
}

void TPulseAudioDevice::deliver()
{
    if (!m_stream)
        return; // a notice of a stream stopped meanwhile
    const QByteArray heard = m_stream->TakeHeard();
    if (!heard.isEmpty())
        emit captured(heard);
    if (m_stream && m_stream->TakeEnd())
        emit drained();
    const QString loss = m_stream ? m_stream->TakeLoss() : QString();
    if (!loss.isEmpty())
        emit lost(loss);
}

qint64 TPulseAudioDevice::ElapsedUSecs() const
{
    return m_stream ? m_stream->ElapsedUSecs() : 0;
}

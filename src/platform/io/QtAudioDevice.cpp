#include "platform/io/QtAudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>
#include <utility>

namespace {

QAudioFormat qtFormatOf(const TWaveFormat& format)
{
    QAudioFormat qt;
    qt.setChannelCount(format.Channels);
    qt.setSampleRate(int(format.SampleRate));
    switch (format.BitsPerSample) {
    case 8:
        qt.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        qt.setSampleFormat(QAudioFormat::Int16);
        break;
    case 32:
        qt.setSampleFormat(QAudioFormat::Int32);
        break;
    default:
        throw EAudioDevice(QStringLiteral("Skaņas ierīce nevar atskaņot %1 bitu ierakstus.").arg(format.BitsPerSample));
    }
    return qt;
}

void checkUsable(const QAudioDevice& device, const QAudioFormat& format, const QString& missing)
{
    if (device.isNull())
        throw EAudioDevice(missing);
    if (!device.isFormatSupported(format))
        throw EAudioDevice(QStringLiteral("Skaņas ierīce \"%1\" neatbalsta formātu %2 Hz, %3 kanāli.")
                               .arg(device.description())
                               .arg(format.sampleRate())
                               .arg(format.channelCount()));
}

} // namespace

TQtAudioDevice::TQtAudioDevice(QObject* parent)
    : TAudioDevice(parent)
{
}

TQtAudioDevice::~TQtAudioDevice()
{
    Stop();
}

void TQtAudioDevice::StartPlayback(const TWaveFormat& format, const QByteArray& samples)
{
    Stop();
    const QAudioFormat qt = qtFormatOf(format);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    checkUsable(device, qt, QStringLiteral("Datoram nav skaņas izvades ierīces."));
    auto* playing = new QBuffer(this);
    playing->setData(samples);
    playing->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(device, qt, this);
    connect(sink, &QAudioSink::stateChanged, this, [this, playing](QAudio::State state) {
        // Idle after the buffer ran dry: everything was played.
        if (state == QAudio::IdleState && playing->atEnd())
            emit drained();
    });
    // Events run while a stream starts: it becomes the device's own only
    // once started, so a stop reached meanwhile frees nothing half made,
    // and a stream another start made meanwhile gives way to this one.
    sink->start(playing);
    if (sink->error() != QAudio::NoError) {
        release(sink, nullptr, playing);
        throw EAudioDevice(QStringLiteral("Skaņas izvades ierīci nevar atvērt."));
    }
    Stop();
    m_sink = sink;
    m_playing = playing;
}

void TQtAudioDevice::StartCapture(const TWaveFormat& format)
{
    Stop();
    const QAudioFormat qt = qtFormatOf(format);
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    checkUsable(device, qt, QStringLiteral("Datoram nav mikrofona."));
    auto* source = new QAudioSource(device, qt, this);
    QIODevice* listening = source->start();
    if (!listening || source->error() != QAudio::NoError) {
        release(nullptr, source, nullptr);
        throw EAudioDevice(QStringLiteral("Mikrofonu nevar atvērt."));
    }
    Stop();
    m_source = source;
    m_listening = listening;
    connect(listening, &QIODevice::readyRead, this, [this, listening] { readCaptured(listening); });
}

void TQtAudioDevice::readCaptured(QIODevice* listening)
{
    if (listening) {
        const QByteArray bytes = listening->readAll();
        if (!bytes.isEmpty())
            emit captured(bytes);
    }
}

void TQtAudioDevice::Stop()
{
    // The streams are taken from the device before they stop: stopping lets
    // the sound service's notices and every other event run, and a stop
    // reached from one of them finds nothing left to free.
    QAudioSource* source = std::exchange(m_source, nullptr);
    QAudioSink* sink = std::exchange(m_sink, nullptr);
    QBuffer* playing = std::exchange(m_playing, nullptr);
    QPointer<QIODevice> listening = std::exchange(m_listening, nullptr);
    if (source)
        readCaptured(listening); // what was heard up to the stop belongs to the note
    if (listening)
        listening->disconnect(this);
    release(sink, source, playing);
}

void TQtAudioDevice::release(QAudioSink* sink, QAudioSource* source, QBuffer* playing)
{
    if (source) {
        source->disconnect(this);
        source->stop();
        delete source;
    }
    if (sink) {
        sink->disconnect(this);
        sink->stop();
        delete sink;
    }
    delete playing;
}

qint64 TQtAudioDevice::ElapsedUSecs() const
{
    if (m_sink)
        return m_sink->processedUSecs();
    if (m_source)
        return m_source->processedUSecs();
    return 0;
}

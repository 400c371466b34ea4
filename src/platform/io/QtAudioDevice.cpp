#include "platform/io/QtAudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>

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
    m_playing = new QBuffer(this);
    m_playing->setData(samples);
    m_playing->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, qt, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle after the buffer ran dry: everything was played.
        if (state == QAudio::IdleState && m_playing && m_playing->atEnd())
            emit drained();
    });
    m_sink->start(m_playing);
    if (m_sink->error() != QAudio::NoError) {
        Stop();
        throw EAudioDevice(QStringLiteral("Skaņas izvades ierīci nevar atvērt."));
    }
}

void TQtAudioDevice::StartCapture(const TWaveFormat& format)
{
    Stop();
    const QAudioFormat qt = qtFormatOf(format);
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    checkUsable(device, qt, QStringLiteral("Datoram nav mikrofona."));
    m_source = new QAudioSource(device, qt, this);
    m_listening = m_source->start();
    if (!m_listening || m_source->error() != QAudio::NoError) {
        Stop();
        throw EAudioDevice(QStringLiteral("Mikrofonu nevar atvērt."));
    }
    connect(m_listening, &QIODevice::readyRead, this, &TQtAudioDevice::readCaptured);
}

void TQtAudioDevice::readCaptured()
{
    if (m_listening) {
        const QByteArray bytes = m_listening->readAll();
        if (!bytes.isEmpty())
            emit captured(bytes);
    }
}

void TQtAudioDevice::Stop()
{
    if (m_source) {
        readCaptured(); // what was heard up to the stop belongs to the note
        m_source->disconnect(this);
        if (m_listening)
            m_listening->disconnect(this);
        m_source->stop();
        delete m_source;
        m_source = nullptr;
    }
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    delete m_playing;
    m_playing = nullptr;
}

qint64 TQtAudioDevice::ElapsedUSecs() const
{
    if (m_sink)
        return m_sink->processedUSecs();
    if (m_source)
        return m_source->processedUSecs();
    return 0;
}

#pragma once

#include "platform/io/AudioDevice.h"

#include <QPointer>

class QAudioSink;
class QAudioSource;
class QBuffer;
class QIODevice;

// The sound card through Qt Multimedia: the system's default output and
// input. A machine without them refuses with EAudioDevice.
class TQtAudioDevice : public TAudioDevice {
    Q_OBJECT
public:
    explicit TQtAudioDevice(QObject* parent = nullptr);
    ~TQtAudioDevice() override;

    void StartPlayback(const TWaveFormat& format, const QByteArray& samples) override;
    void StartCapture(const TWaveFormat& format) override;
    void Stop() override;
    qint64 ElapsedUSecs() const override;

private:
    void readCaptured(QIODevice* listening);
    // Stops and frees streams no longer the device's own.
    void release(QAudioSink* sink, QAudioSource* source, QBuffer* playing);

    QAudioSink* m_sink = nullptr;
    QAudioSource* m_source = nullptr;
    QBuffer* m_playing = nullptr;
    QPointer<QIODevice> m_listening;
};

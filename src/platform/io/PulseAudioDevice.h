#pragma once

#include "platform/io/AudioDevice.h"

#include <memory>

// The sound card through the sound server (PulseAudio): the server's default
// output and input. Every playback and every recording is a connection of
// its own, made when it starts, so a server that was not running, or went
// away and came back, and a microphone plugged in meanwhile, are found at
// the next start. What is missing is refused with EAudioDevice.
class TPulseAudioDevice : public TAudioDevice {
    Q_OBJECT
public:
    explicit TPulseAudioDevice(QObject* parent = nullptr);
    ~TPulseAudioDevice() override;

    void StartPlayback(const TWaveFormat& format, const QByteArray& samples) override;
    void StartCapture(const TWaveFormat& format) override;
    void Stop() override;
    qint64 ElapsedUSecs() const override;

private:
    class Stream;

    // Hands on what the stream heard, and its end, in the main thread.
    void deliver();

    std::unique_ptr<Stream> m_stream;
};

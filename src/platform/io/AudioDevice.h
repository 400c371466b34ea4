#pragma once

#include "platform/io/WavFile.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <stdexcept>

// The sound card as the wave player needs it: PCM out and PCM in, one at a
// time. The player keeps the sound and the positions; a device only moves
// bytes to and from the hardware and tells how much time has passed.
// Starting and stopping let events run (the sound service's notices come
// through the message loop), so either may be called again from inside
// itself.
class TAudioDevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Plays the bytes from their start; drained() once the last one was heard.
    virtual void StartPlayback(const TWaveFormat& format, const QByteArray& samples) = 0;
    // Listens; what is heard arrives in captured() blocks.
    virtual void StartCapture(const TWaveFormat& format) = 0;
    // Ends playback or capture; nothing arrives after it returns.
    virtual void Stop() = 0;
    // Microseconds of sound played (or captured) since the last start.
    virtual qint64 ElapsedUSecs() const = 0;
    // The format recordings are made in when the note has no sound yet.
    virtual TWaveFormat RecordingFormat() const;

signals:
    void captured(const QByteArray& bytes);
    void drained();
    // Playback or capture ended by itself before its end or stop (the sound
    // service went away); what was heard up to then has arrived. The
    // message says what is missing.
    void lost(const QString& message);
};

// A device that cannot do what was asked (none present, format refused).
class EAudioDevice : public std::runtime_error {
public:
    explicit EAudioDevice(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

using TAudioDeviceFactory = std::function<std::unique_ptr<TAudioDevice>()>;

// The device every new player gets: the sound server's default input and
// output unless a test has put another factory in place.
std::unique_ptr<TAudioDevice> CreateAudioDevice();
// Returns the factory it replaces; an empty one restores the default.
TAudioDeviceFactory SetAudioDeviceFactory(TAudioDeviceFactory factory);

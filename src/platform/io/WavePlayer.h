#pragma once

#include "platform/io/WavFile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TAudioDevice;

// The wave-audio media player: one sound file opened into memory, played or
// recorded into at its current position, saved back on request. Lengths and
// positions are in milliseconds. The sound card is asked for only when the
// player first plays or records, so a note can be opened, measured, saved
// and closed on a machine without one.
class TWavePlayer : public QObject {
    Q_OBJECT
public:
    enum class Mode { NotReady, Stopped, Playing, Recording };

    explicit TWavePlayer(QObject* parent = nullptr);
    ~TWavePlayer() override;

    // The file Open reads and Save writes; it stays named after Close.
    QString FileName;

    // Reads FileName; throws EWaveFile when it is no wave file.
    void Open();
    void Close();
    bool IsOpen() const { return m_mode != Mode::NotReady; }

    // Plays from the position; at the very end it starts from the beginning.
    void Play();
    // Records from the position on, over what was there, growing the sound
    // past its end. A sound without samples takes the device's recording
    // format.
    void StartRecording();
    void Stop();
    // Writes the sound into FileName.
    void Save();

    Mode GetMode() const { return m_mode; }
    qint64 Length() const;
    qint64 Position() const;
    void SetPosition(qint64 ms);
    const TWaveSound& Sound() const { return m_sound; }

signals:
    // A play ran to the end of the sound; the player has stopped there.
    void Notify();
    // The sound card gave up while playing or recording; the player has
    // stopped, keeping what was recorded. The message says what is missing.
    void Failed(const QString& message);

private:
    void requireOpen() const;
    TAudioDevice& device();
    void keepCaptured(const QByteArray& bytes);
    void playbackDrained();
    void deviceLost(const QString& message);
    // Runs a device start with the player already in its new mode.
    void StartDevice(const std::function<void()>& start);

    std::unique_ptr<TAudioDevice> m_device;
    TWaveSound m_sound;
    Mode m_mode = Mode::NotReady;
    qint64 m_position = 0;      // while stopped
    qint64 m_startedAt = 0;     // the position a play started from
    qint64 m_recordOffset = 0;  // the byte a recording started at
    qint64 m_recordedBytes = 0; // bytes captured since
    bool m_capturing = false;   // what the device hears belongs to the sound
    quint64 m_take = 0;         // counts the starts and stops the device was given
};

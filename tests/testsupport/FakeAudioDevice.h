#pragma once

#include "platform/io/AudioDevice.h"

#include <QPointer>

// A sound card for machines without one: time passes only when the test
// says so. While capturing it "hears" a 440 Hz tone; while playing it
// drains once the sound's duration has passed. Like a real card it lets
// events run while it starts and stops, so a handler may call it again
// from inside a start or stop.
class FakeAudioDevice : public TAudioDevice {
    Q_OBJECT
public:
    enum class State { Idle, Playing, Capturing };

    void StartPlayback(const TWaveFormat& format, const QByteArray& samples) override;
    void StartCapture(const TWaveFormat& format) override;
    void Stop() override;
    qint64 ElapsedUSecs() const override { return m_elapsedUs; }

    // Lets this many milliseconds pass.
    void Advance(int ms);
    State state() const { return m_state; }
    const TWaveFormat& format() const { return m_format; }
    int playbacks = 0;
    int captures = 0;
    // The most starts and stops under way at once: 1 when none was called
    // from inside another (a real card frees its stream twice when stopped
    // from inside its own stop).
    int deepest = 0;
    // Where the card that made the device counts the same over its devices.
    int* deepestOnCard = nullptr;

    // The tone as this device hears it, for this many frames from a start.
    static QByteArray Tone(const TWaveFormat& format, qint64 firstFrame, qint64 frames);

private:
    // Counts a start or stop under way.
    class CallScope {
    public:
        explicit CallScope(FakeAudioDevice& device);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        FakeAudioDevice& m_device;
    };
    // As long as the sound service takes; false when another start or stop
    // ran meanwhile.
    bool LetEventsRun();

    int m_calls = 0;
    int m_depth = 0;
    bool m_streaming = false;
    State m_state = State::Idle;
    TWaveFormat m_format;
    qint64 m_elapsedUs = 0;
    qint64 m_playingUs = 0;
    qint64 m_framesHeard = 0;
};

// Puts fake sound cards in place of the real one while it lives; the
// players created meanwhile get one each. With refuse set, starting to play
// or record fails as on a machine without speakers or a microphone.
class FakeSoundCard {
public:
    FakeSoundCard();
    ~FakeSoundCard();
    FakeSoundCard(const FakeSoundCard&) = delete;
    FakeSoundCard& operator=(const FakeSoundCard&) = delete;

    // The device the last player asked for (none before the first play or
    // recording).
    FakeAudioDevice* device() const { return m_last; }
    void advance(int ms);
    bool refuse = false;
    // The most starts and stops under way at once on any of its devices,
    // those freed meanwhile included.
    int deepest() const { return m_deepest; }

private:
    TAudioDeviceFactory m_previous;
    QPointer<FakeAudioDevice> m_last;
    int m_deepest = 0;
};

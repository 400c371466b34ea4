/*
 * Keeps one process-wide device factory and the default recording format. CreateAudioDevice asks
 * the factory when one is set and otherwise makes a PulseAudio device.
 */
#include "platform/io/AudioDevice.h"

#include "platform/io/PulseAudioDevice.h"

namespace {
TAudioDeviceFactory& audioDeviceFactory()
{
    static TAudioDeviceFactory factory;
    return factory;
}
} // namespace

TWaveFormat TAudioDevice::RecordingFormat() const
{
    // Speech: mono at 22050 Hz, as the empty notes declare, in 16 bits.
    TWaveFormat format;
    // Only the sample size is set here; channels and rate keep TWaveFormat's own defaults.
    format.BitsPerSample = 16;
    return format;
}

std::unique_ptr<TAudioDevice> CreateAudioDevice()
{
    if (audioDeviceFactory())
        return audioDeviceFactory()();
    return std::make_unique<TPulseAudioDevice>();
}

TAudioDeviceFactory SetAudioDeviceFactory(TAudioDeviceFactory factory)
{
    TAudioDeviceFactory previous = std::move(audioDeviceFactory());
    audioDeviceFactory() = std::move(factory);
    return previous;
}

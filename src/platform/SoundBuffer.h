#pragma once

#include "platform/AudioFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vx::platform {

// One sound's PCM, played by the audio device. Held by shared pointers; releasing the last one
// stops the sound.
class SoundBuffer {
public:
    // Bits of status().
    static constexpr uint32_t statusPlaying = 1;
    static constexpr uint32_t statusLooping = 4;

    // Volume in hundredths of a decibel: 0 is the buffer as written, -10000 is silence.
    static constexpr int32_t volumeMin = -10000;
    static constexpr int32_t volumeMax = 0;

    static int32_t clampVolume(int32_t volume)
    {
        return volume < volumeMin ? volumeMin : (volume > volumeMax ? volumeMax : volume);
    }
    // Linear amplitude factor of a volume.
    static float gainOf(int32_t volume)
    {
        volume = clampVolume(volume);
        return volume <= volumeMin ? 0.0f : static_cast<float>(std::pow(10.0, volume / 2000.0));
    }

    virtual ~SoundBuffer() = default;

    virtual const AudioFormat& format() const = 0;
    // Size in bytes, a whole number of sample frames.
    virtual size_t size() const = 0;

    // Write access to the whole buffer until unlock(); a locked buffer is not mixed.
    virtual std::span<uint8_t> lock() = 0;
    virtual void unlock() = 0;

    // Starts playing from the current position, once to the end or looping until stopped.
    virtual void play(bool loop) = 0;
    // Stops where it is; status() then reports 0.
    virtual void stop() = 0;
    // Moves the play position (a byte offset, rounded down to a whole frame).
    virtual void setPosition(size_t byteOffset) = 0;
    virtual size_t position() = 0;

    // Volume is clamped to volumeMin..volumeMax.
    virtual void setVolume(int32_t volume) = 0;
    virtual int32_t volume() const = 0;

    // statusPlaying (with statusLooping) while playing; 0 once finished or stopped.
    virtual uint32_t status() = 0;
};

} // namespace vx::platform

#pragma once

#include "platform/AudioFormat.h"
#include "platform/SoundBuffer.h"

#include <memory>
#include <string>

namespace vx::platform {

// The default audio output: mixes every playing sound buffer into one stream of the primary format.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens (or reopens) the default output device. False when no device can be used; error()
    // then says why.
    virtual bool open(const AudioFormat& primary) = 0;
    // Stops every sound and releases the device; buffers still held stay valid but silent.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string error() const = 0;

    // A new stopped buffer of `bytes` bytes (rounded down to whole frames) at volume 0, filled with
    // silence; null when the device is not open, the format cannot be played or the size is not
    // from one frame to maxBufferBytes.
    virtual std::shared_ptr<SoundBuffer> createBuffer(const AudioFormat& format, size_t bytes) = 0;

    static constexpr size_t maxBufferBytes = 0x0FFFFFFF;

    // Formats every backend plays: 16-bit PCM, 1 to 8 channels, 1 Hz to 192 kHz.
    static bool isPlayable(const AudioFormat& format)
    {
        return format.bitsPerSample == 16 && format.channels >= 1 && format.channels <= 8 &&
            format.sampleRate >= 1 && format.sampleRate <= 192000;
    }
    static bool isPlayable(const AudioFormat& format, size_t bytes)
    {
        return isPlayable(format) && bytes >= format.blockAlign() && bytes <= maxBufferBytes;
    }
};

} // namespace vx::platform

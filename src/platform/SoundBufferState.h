#pragma once

#include "platform/AudioFormat.h"
#include "platform/SoundBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx::platform {

// What every backend's sound buffer keeps: its PCM, a whole number of frames, and its play state.
struct SoundBufferState {
    SoundBufferState(const AudioFormat& format, size_t bytes)
        : format(format), data(bytes / format.blockAlign() * format.blockAlign(), uint8_t{0})
    {
    }

    uint64_t frames() const { return data.size() / format.blockAlign(); }
    uint32_t status() const
    {
        return playing ? SoundBuffer::statusPlaying | (looping ? SoundBuffer::statusLooping : 0) : 0;
    }

    AudioFormat format;
    std::vector<uint8_t> data;
    bool locked = false;
    bool playing = false;
    bool looping = false;
    int32_t volume = 0;
};

} // namespace vx::platform

#pragma once

#include <cstdint>

namespace vx::platform {

// Linear PCM, little-endian, channels interleaved (left before right).
struct AudioFormat {
    uint32_t channels = 2;
    uint32_t sampleRate = 22050;
    uint32_t bitsPerSample = 16;

    uint32_t blockAlign() const { return channels * bitsPerSample / 8; }
    uint32_t bytesPerSecond() const { return sampleRate * blockAlign(); }

    bool operator==(const AudioFormat&) const = default;
};

} // namespace vx::platform

#pragma once

#include "platform/AudioFormat.h"
#include "platform/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vx::platform {

class MixedSoundBuffer;

// Mixes every playing buffer, each with its gain and resampled to the output rate, into 16-bit PCM
// of the output format (1 or 2 channels). mix() runs on the audio thread; everything else on the
// main thread; one mutex guards the buffers' play state.
class SoftwareMixer : public std::enable_shared_from_this<SoftwareMixer> {
public:
    explicit SoftwareMixer(const AudioFormat& output);

    const AudioFormat& output() const { return output_; }

    // Null when the format cannot be played or the mixer is closed.
    std::shared_ptr<SoundBuffer> createBuffer(const AudioFormat& format, size_t bytes);

    // Fills `frames` output frames (output channels interleaved).
    void mix(int16_t* out, size_t frames);

    // Stops every buffer for good: they stay valid but never play again.
    void close();

private:
    friend class MixedSoundBuffer;

    std::mutex mutex_;
    AudioFormat output_;
    bool closed_ = false;
    std::vector<std::weak_ptr<MixedSoundBuffer>> buffers_;
    std::vector<float> accumulator_;
};

} // namespace vx::platform

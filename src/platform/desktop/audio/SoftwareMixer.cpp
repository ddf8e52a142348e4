/*
 * Sums the playing buffers into a float accumulator, then rounds and clamps the sums to 16-bit
 * samples. createBuffer registers buffers by weak pointer, so the list keeps none alive and mix
 * passes over those already gone. close empties the list and makes createBuffer return null from
 * then on, under the mutex mix holds too.
 */
#include "platform/desktop/audio/SoftwareMixer.h"

#include "platform/AudioDevice.h"
#include "platform/desktop/audio/MixedSoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace vx::platform {

SoftwareMixer::SoftwareMixer(const AudioFormat& output) : output_(output) {}

std::shared_ptr<SoundBuffer> SoftwareMixer::createBuffer(const AudioFormat& format, size_t bytes)
{
    if (!AudioDevice::isPlayable(format, bytes))
        return nullptr;
    auto buffer = std::make_shared<MixedSoundBuffer>(shared_from_this(), format, bytes);
    std::lock_guard lock(mutex_);
    if (closed_)
        return nullptr;
    // mix skips expired entries but leaves them in place, so they are dropped here to keep the
    // list from growing.
    std::erase_if(buffers_, [](const auto& weak) { return weak.expired(); });
    buffers_.push_back(buffer);
    return buffer;
}

void SoftwareMixer::mix(int16_t* out, size_t frames)
{
    const size_t channels = output_.channels;
    std::lock_guard lock(mutex_);
    accumulator_.assign(frames * channels, 0.0f);
    for (auto& weak : buffers_) {
        // A buffer released meanwhile is simply skipped; its destructor never takes the mutex.
        if (auto buffer = weak.lock(); buffer && buffer->state_.playing && !buffer->state_.locked)
            buffer->mixInto(accumulator_.data(), frames, output_);
    }
    for (size_t i = 0; i < frames * channels; ++i) {
        float v = std::nearbyint(accumulator_[i]);
        // Clamped before the cast, which is undefined for floats outside int16_t: a sum of 40000
        // becomes 32767.
        out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

void SoftwareMixer::close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (auto& weak : buffers_) {
        if (auto buffer = weak.lock())
            buffer->state_.playing = false;
    }
    buffers_.clear();
}

} // namespace vx::platform

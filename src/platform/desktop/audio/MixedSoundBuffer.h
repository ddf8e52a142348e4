#pragma once

#include "platform/SoundBuffer.h"
#include "platform/SoundBufferState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::platform {

class SoftwareMixer;

// A sound buffer played by the software mixer. Its play state is guarded by the mixer's mutex.
class MixedSoundBuffer : public SoundBuffer {
public:
    MixedSoundBuffer(std::shared_ptr<SoftwareMixer> mixer, const AudioFormat& format, size_t bytes);

    const AudioFormat& format() const override { return state_.format; }
    size_t size() const override { return state_.data.size(); }
    std::span<uint8_t> lock() override;
    void unlock() override;
    void play(bool loop) override;
    void stop() override;
    void setPosition(size_t byteOffset) override;
    size_t position() override;
    void setVolume(int32_t volume) override;
    int32_t volume() const override;
    uint32_t status() override;

private:
    friend class SoftwareMixer;

    // Adds this buffer's next `frames` output frames into `mix` (mixer mutex held).
    void mixInto(float* mix, size_t frames, const AudioFormat& output);
    // Left and right of a source frame as floats of 16-bit scale; mono gives the same to both.
    void frameAt(uint64_t frame, float& left, float& right) const;

    std::shared_ptr<SoftwareMixer> mixer_;
    SoundBufferState state_;
    float gain_ = 1.0f;
    // Play position in source frames, 32.32 fixed point, so resampling keeps its fraction.
    uint64_t cursor_ = 0;
};

} // namespace vx::platform

#pragma once

#include "platform/SoundBuffer.h"
#include "platform/SoundBufferState.h"
#include "platform/headless/HeadlessAudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::platform {

// A sound buffer whose play position follows the platform clock at the buffer's own byte rate.
class HeadlessSoundBuffer : public SoundBuffer {
public:
    HeadlessSoundBuffer(std::shared_ptr<HeadlessAudioDevice::State> device, int number, const AudioFormat& format,
        size_t bytes);

    const AudioFormat& format() const override { return state_.format; }
    size_t size() const override { return state_.data.size(); }
    std::span<uint8_t> lock() override;
    void unlock() override { state_.locked = false; }
    void play(bool loop) override;
    void stop() override;
    void setPosition(size_t byteOffset) override;
    size_t position() override;
    void setVolume(int32_t volume) override;
    int32_t volume() const override { return state_.volume; }
    uint32_t status() override;

    int number() const { return number_; }
    bool locked() const { return state_.locked; }
    const std::vector<uint8_t>& data() const { return state_.data; }
    // Called by the device when it closes: stops without recording a Stop.
    void silence();

private:
    // Brings position_ up to the clock; ends a non-looping play at the end of the data.
    void advance();
    void rebase(uint64_t now);
    void record(AudioEvent::Kind kind, bool loop, int64_t value);

    std::shared_ptr<HeadlessAudioDevice::State> device_;
    int number_;
    SoundBufferState state_;
    size_t position_ = 0;
    size_t base_ = 0;     // position at `since_`
    uint64_t since_ = 0;  // clock counter at the last change of state
};

} // namespace vx::platform

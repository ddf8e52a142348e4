#pragma once

#include "platform/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx::platform {

class SoftwareMixer;

// The default output device through SDL2 audio (no window needed). SDL's audio thread pulls the
// software mixer's output; the device keeps the primary format's sample format and channels and
// takes whatever rate SDL offers, the mixer resampling every buffer to it.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(const AudioFormat& primary) override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }
    std::string error() const override { return error_; }
    std::shared_ptr<SoundBuffer> createBuffer(const AudioFormat& format, size_t bytes) override;

    // The format SDL mixes to, valid while open.
    const AudioFormat& outputFormat() const { return output_; }

private:
    static void callback(void* userdata, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::shared_ptr<SoftwareMixer> mixer_;
    AudioFormat output_;
    std::string error_;
};

} // namespace vx::platform

#pragma once

#include "platform/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::platform {

class HeadlessSoundBuffer;

// What a headless sound buffer was told to do.
struct AudioEvent {
    enum class Kind { Play, Stop, Volume, Position };
    Kind kind = Kind::Play;
    int buffer = 0;     // creation number of the buffer, from 1
    bool loop = false;  // Play
    int64_t value = 0;  // Volume: the clamped volume; Position: the byte offset
};

// An audio device without sound: play positions advance with the platform clock (a manual clock in
// tests), so sounds finish and loop as they would on a real device, and every play, stop, volume and
// position change is recorded. Opening and buffer creation can be made to fail.
class HeadlessAudioDevice : public AudioDevice {
public:
    // Shared with the buffers, which outlive neither the log nor the open flag.
    struct State {
        bool open = false;
        int created = 0;
        std::vector<AudioEvent> events;
        std::vector<std::weak_ptr<HeadlessSoundBuffer>> buffers;
    };

    HeadlessAudioDevice();
    ~HeadlessAudioDevice() override;

    bool open(const AudioFormat& primary) override;
    void close() override;
    bool isOpen() const override { return state_->open; }
    std::string error() const override { return error_; }
    std::shared_ptr<SoundBuffer> createBuffer(const AudioFormat& format, size_t bytes) override;

    // Scripting for tests.
    bool failOpen = false;
    bool failCreateBuffer = false;

    const AudioFormat& primaryFormat() const { return primary_; }
    const std::vector<AudioEvent>& events() const { return state_->events; }
    void clearEvents() { state_->events.clear(); }
    int buffersCreated() const { return state_->created; }
    // Buffers still held by someone, in creation order.
    std::vector<std::shared_ptr<HeadlessSoundBuffer>> liveBuffers() const;

private:
    std::shared_ptr<State> state_;
    AudioFormat primary_;
    std::string error_;
};

} // namespace vx::platform

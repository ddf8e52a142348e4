#pragma once

#include "platform/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// One sound buffer and what it was made from; it moves between the playing sounds and the cache.
struct SoundRecord {
    std::shared_ptr<platform::SoundBuffer> buffer;
    std::string name;     // the file name after alias resolution
    uint32_t size = 0;    // buffer bytes
    uint32_t length = 0;  // whole seconds
    float volume = 1.0f;  // the sound's own volume: alias factors × the caller's volume
    bool loop = false;
    int category = 0;
};

} // namespace vx

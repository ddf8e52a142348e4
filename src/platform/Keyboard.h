#pragma once

#include "platform/InputResult.h"
#include "platform/KeyEntry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::platform {

// The keyboard as a device: a buffer of key events that fills independently of the window
// messages, and the immediate state of every key. Acquisition is lost while the main window has no
// focus; the buffer is emptied then.
class Keyboard {
public:
    static constexpr size_t bufferSize = 32;

    virtual ~Keyboard() = default;

    virtual bool acquire() = 0;
    // Moves up to `maxEntries` buffered events, oldest first, into `entries` (which is cleared).
    virtual InputResult read(std::vector<KeyEntry>& entries, size_t maxEntries) = 0;
    // Immediate state by scan code, 0x80 while down. False when it cannot be read.
    virtual bool readState(std::array<uint8_t, 256>& keys) = 0;
    // A name of the keyboard layout, for the log.
    virtual std::string layoutName() = 0;
};

} // namespace vx::platform

#pragma once

#include "brask/io/InputDevice.h"
#include "platform/Keyboard.h"

#include <array>
#include <memory>
#include <vector>

namespace vx {

// Turns the keyboard's buffered key events into keyDown and keyUp events. A key the device
// believes down but the keyboard reports up gets a generated keyUp, so releases lost while the
// window had no focus still arrive.
class KeyboardDevice : public InputDevice {
public:
    // An empty keyboard (one that could not be made) is never read.
    explicit KeyboardDevice(std::shared_ptr<platform::Keyboard> keyboard);

    void poll(InputHandlerStack& stack) override;

    // The one character a key press typed; the numeric keypad gives its characters even when the
    // keyboard translates nothing (NumLock off). False for no character, two characters or a dead
    // key.
    bool translateKey(const platform::KeyEntry& entry, char32_t& out);

    bool keyDown(uint8_t scanCode) const { return keyDown_[scanCode] != 0; }
    bool acquired() const { return acquired_; }

private:
    void reacquire();

    std::shared_ptr<platform::Keyboard> keyboard_;
    std::array<uint8_t, 256> keyDown_{};
    bool acquired_ = false;
    bool inputLostReported_ = false;
    bool layoutLogged_ = false;
    std::vector<platform::KeyEntry> entries_;
};

} // namespace vx

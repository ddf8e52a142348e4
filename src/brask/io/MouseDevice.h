#pragma once

#include "brask/io/InputDevice.h"
#include "platform/Mouse.h"
#include "platform/Point.h"

#include <memory>

namespace vx {

// Turns the mouse's state into events: the cursor position once, movement (only while the cursor
// moves), left and right button changes at the cursor, and the wheel.
class MouseDevice : public InputDevice {
public:
    // An empty mouse (one that could not be made) is never read.
    explicit MouseDevice(std::shared_ptr<platform::Mouse> mouse);

    void poll(InputHandlerStack& stack) override;

private:
    std::shared_ptr<platform::Mouse> mouse_;
    bool firstPoll_ = true;
    platform::Point lastCursor_;
    platform::MouseState lastState_;
    bool errorReported_ = false;
};

} // namespace vx

#pragma once

namespace vx {

class InputHandlerStack;

// A source of input events, polled once per frame; every event goes to the stack at once.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void poll(InputHandlerStack& stack) = 0;
};

} // namespace vx

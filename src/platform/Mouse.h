#pragma once

#include "platform/InputResult.h"
#include "platform/MouseState.h"

namespace vx::platform {

// The mouse as a device: relative movement, wheel and buttons, independent of the window messages.
class Mouse {
public:
    virtual ~Mouse() = default;

    virtual bool acquire() = 0;
    // Movement and wheel since the last read, and the buttons now.
    virtual InputResult read(MouseState& state) = 0;
};

} // namespace vx::platform

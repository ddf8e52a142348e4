#pragma once

#include "platform/Keyboard.h"
#include "platform/Mouse.h"

#include <memory>

namespace vx::platform {

// Makes the keyboard and mouse devices; an empty reference when the device cannot be made.
class InputSystem {
public:
    virtual ~InputSystem() = default;
    virtual std::shared_ptr<Keyboard> createKeyboard() = 0;
    virtual std::shared_ptr<Mouse> createMouse() = 0;
};

} // namespace vx::platform

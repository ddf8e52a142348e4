#pragma once

#include "brask/Singleton.h"
#include "brask/io/InputDevice.h"

#include <memory>

namespace vx {

// Makes the keyboard and mouse devices from the platform's input system.
class InputDeviceFactory : public Singleton<InputDeviceFactory> {
public:
    enum DeviceType : int { mouse = 0, keyboard = 1, joystick = 2 };

    // The platform's input system is ready once its backend is selected: nothing to set up.
    bool init() { return true; }

    // 0 mouse, 1 keyboard; 2 and unknown types give an empty reference (unknown ones with an
    // assertion). A device the platform cannot make is reported and returned empty inside, so it
    // is kept in its place but never read.
    std::shared_ptr<InputDevice> createDevice(int type);
};

} // namespace vx

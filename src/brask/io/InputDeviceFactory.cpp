/*
 * Turns a device number into a mouse or keyboard object wrapped around the device that the
 * platform's input system makes for it. Callers must be ready for an empty pointer.
 */
#include "brask/io/InputDeviceFactory.h"

#include "brask/Assert.h"
#include "brask/io/KeyboardDevice.h"
#include "brask/io/MouseDevice.h"
#include "platform/Platform.h"

namespace vx {

std::shared_ptr<InputDevice> InputDeviceFactory::createDevice(int type)
{
    auto& input = platform::Platform::instance().inputSystem();
    switch (type) {
    case mouse: {
        auto device = input.createMouse();
        // A null device is still wrapped: MouseDevice tests for it, and its poll then does
        // nothing.
        ASSERT(device != nullptr, "unable to create mouse device");
        return std::make_shared<MouseDevice>(std::move(device));
    }
    case keyboard: {
        auto device = input.createKeyboard();
        ASSERT(device != nullptr, "unable to create keyboard device");
        return std::make_shared<KeyboardDevice>(std::move(device));
    }
    case joystick:
        return nullptr;
    default:
        ASSERT(false, "create request for unkown device type");
        return nullptr;
    }
}

} // namespace vx

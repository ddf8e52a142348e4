/*
 * Returns the same shared keyboard and mouse on every call, or null while the device is marked
 * unavailable.
 */
#include "platform/headless/HeadlessInputSystem.h"

namespace vx::platform {

std::shared_ptr<Keyboard> HeadlessInputSystem::createKeyboard()
{
    if (!keyboardAvailable_)
        return nullptr;
    return keyboard_;
}

std::shared_ptr<Mouse> HeadlessInputSystem::createMouse()
{
    if (!mouseAvailable_)
        return nullptr;
    return mouse_;
}

} // namespace vx::platform

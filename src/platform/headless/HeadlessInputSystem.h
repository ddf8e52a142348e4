#pragma once

#include "platform/InputSystem.h"
#include "platform/headless/HeadlessKeyboard.h"
#include "platform/headless/HeadlessMouse.h"

namespace vx::platform {

// Hands out one scripted keyboard and one scripted mouse, which tests reach through it; either
// can be made unavailable.
class HeadlessInputSystem : public InputSystem {
public:
    std::shared_ptr<Keyboard> createKeyboard() override;
    std::shared_ptr<Mouse> createMouse() override;

    HeadlessKeyboard& keyboard() { return *keyboard_; }
    HeadlessMouse& mouse() { return *mouse_; }
    void setKeyboardAvailable(bool available) { keyboardAvailable_ = available; }
    void setMouseAvailable(bool available) { mouseAvailable_ = available; }

private:
    std::shared_ptr<HeadlessKeyboard> keyboard_ = std::make_shared<HeadlessKeyboard>();
    std::shared_ptr<HeadlessMouse> mouse_ = std::make_shared<HeadlessMouse>();
    bool keyboardAvailable_ = true;
    bool mouseAvailable_ = true;
};

} // namespace vx::platform

#pragma once

#include "platform/InputSystem.h"

#include <memory>

namespace vx::platform {

class SdlContext;

// Every keyboard and mouse made gets the events of the shared pump.
class DesktopInputSystem : public InputSystem {
public:
    explicit DesktopInputSystem(std::shared_ptr<SdlContext> context);

    std::shared_ptr<Keyboard> createKeyboard() override;
    std::shared_ptr<Mouse> createMouse() override;

private:
    std::shared_ptr<SdlContext> context_;
};

} // namespace vx::platform

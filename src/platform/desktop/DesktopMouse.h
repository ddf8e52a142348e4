#pragma once

#include "platform/Mouse.h"

#include <array>
#include <memory>

namespace vx::platform {

class SdlContext;

// The mouse of the desktop backend: movement and wheel summed from the event pump. A button
// pressed and released between two reads still reads as down once, so a quick tap is not lost.
class DesktopMouse : public Mouse {
public:
    explicit DesktopMouse(std::shared_ptr<SdlContext> context);

    // The desktop mouse is never taken away.
    bool acquire() override { return true; }
    InputResult read(MouseState& state) override;

    // From the event pump.
    void addMotion(int32_t dx, int32_t dy)
    {
        pending_.dx += dx;
        pending_.dy += dy;
    }
    void addWheel(int32_t amount) { pending_.wheel += amount; }
    void setButton(int index, bool pressed);

private:
    std::shared_ptr<SdlContext> context_;
    MouseState pending_;
    std::array<bool, 4> down_{};
    std::array<bool, 4> pressedSinceRead_{};
};

} // namespace vx::platform

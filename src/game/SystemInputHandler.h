#pragma once

#include "brask/InputHandler.h"

#include <functional>
#include <string>

namespace vx {

// The first of the stack's fixed handlers: F12 switches between full screen and a window in
// every screen and game state. The switch itself belongs to the application, which gives it here.
class SystemInputHandler : public InputHandler {
public:
    static constexpr int32_t f12 = 0x58;

    explicit SystemInputHandler(std::function<void()> toggleFullScreen) : toggleFullScreen_(std::move(toggleFullScreen))
    {
    }

    std::string name() const override { return "SystemInput"; }
    // Consumes a press of F12 after switching; leaves every other event.
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;

private:
    std::function<void()> toggleFullScreen_;
};

} // namespace vx

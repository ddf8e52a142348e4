#pragma once

#include "brask/InputHandler.h"

namespace vx {

// "WindowManagerInput": hands every input event to the window manager, whose answer says whether
// the windows consumed it. The application keeps it among the stack's fixed handlers.
class WindowManagerInputHandler : public InputHandler {
public:
    std::string name() const override { return "WindowManagerInput"; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
};

} // namespace vx

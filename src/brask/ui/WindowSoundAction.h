#pragma once

#include "brask/ui/WindowEventAction.h"

#include <string>

namespace vx {

// Plays a sound as the window's own playSound does; the window is not touched.
class WindowSoundAction : public WindowEventAction {
    VX_PERSISTABLE(WindowSoundAction)

public:
    static void bindFields(ObjectBinder<WindowSoundAction>& b)
    {
        b.bind("sound", &WindowSoundAction::sound).base<WindowEventAction>();
    }

    void execute(WindowEventObject& window) override;

    std::string sound;
};

} // namespace vx

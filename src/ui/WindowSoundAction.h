#pragma once

#include "ui/WindowEventAction.h"

#include <string>

namespace vx {

// Plays a sound as the window's own playSound does; the window is not touched.
class WindowSoundAction : public WindowEventAction {
    VX_PERSISTABLE(WindowSoundAction)

public:
    template <BinderOf<WindowSoundAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("sound", &WindowSoundAction::sound).template base<WindowEventAction>();
    }

    void execute(WindowEventObject& window) override;

    std::string sound;
};

} // namespace vx

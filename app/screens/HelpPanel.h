#pragma once

#include "ui/Window.h"

namespace vx {

// The in-game help: keys, camera and how a turn goes, over the game. Its opener gives it the
// keyboard while it shows, so Escape reaches it before the game's handlers and closes it, as its
// "helpClose" button and the order menu's "Help" do.
class HelpPanel : public Window {
    VX_PERSISTABLE(HelpPanel)

public:
    template <BinderOf<HelpPanel> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    HelpPanel() = default;

    bool onKeyDown(const InputEvent& event) override;
};

} // namespace vx

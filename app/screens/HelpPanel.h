#pragma once

#include "ui/Window.h"

namespace vx {

// The in-game help: keys, camera and how a turn goes, over the game. It holds the keys (and the
// buttons and the wheel) while it shows, as a dialog does: nothing moves, zooms or changes the
// map behind it, and Escape closes it, as its "helpClose" button and the order menu's "Help" do.
// It is not modal: the windows around it still take clicks, and "Help" closes it again.
class HelpPanel : public Window {
    VX_PERSISTABLE(HelpPanel)

public:
    template <BinderOf<HelpPanel> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    HelpPanel() = default;

    bool onKeyDown(const InputEvent& event) override;
    bool holdsKeys() const override { return true; }
};

} // namespace vx

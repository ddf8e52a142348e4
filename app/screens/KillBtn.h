#pragma once

#include "ui/ButtonControl.h"

namespace vx {

// A button that closes the window it sits in, then itself; usable in any definition. It fires no
// "activate" event and sends no command.
class KillBtn : public ButtonControl {
    VX_PERSISTABLE(KillBtn)

public:
    template <BinderOf<KillBtn> Binder>
    static void bindFields(Binder& b) { b.template base<ButtonControl>(); }

    KillBtn() = default;

    // Without a parent nothing.
    void activate() override;
};

} // namespace vx

#pragma once

#include "ui/Window.h"

namespace vx {

// The base of every window the player can operate or that can be switched off: buttons, drag
// bars, text controls and the like. A definition that leaves `controlenabled` out gives an
// enabled control, also when restored over a disabled copy.
class Control : public Window {
    VX_PERSISTABLE(Control)

public:
    template <BinderOf<Control> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("controlenabled", &Control::enabled).template base<Window>();
    }

    Control() = default;

    void setEnabled(bool enable) override { enabled = enable; }
    bool preRestore() override
    {
        enabled = true;
        return Window::preRestore();
    }

    bool enabled = true;
};

} // namespace vx

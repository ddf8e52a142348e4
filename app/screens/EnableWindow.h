#pragma once

#include "ui/Control.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// Enables or disables the window when there is one: a definition may leave a child out.
inline void enableWindow(const std::shared_ptr<Window>& window, bool enabled)
{
    if (window)
        window->setEnabled(enabled);
}

// For a button that follows a rule every frame: set only when it changes, since a control's look
// may change with it.
inline void followRule(const std::shared_ptr<Window>& window, bool enabled)
{
    const auto* control = dynamic_cast<const Control*>(window.get());
    if (window && (!control || control->enabled != enabled))
        window->setEnabled(enabled);
}

} // namespace vx

#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

// Enables or disables the window when there is one: a definition may leave a child out.
inline void enableWindow(const std::shared_ptr<Window>& window, bool enabled)
{
    if (window)
        window->setEnabled(enabled);
}

} // namespace vx

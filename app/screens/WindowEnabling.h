#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

// Switches a window on or off; nothing when there is none (a definition without it).
inline void enableWindow(const std::shared_ptr<Window>& window, bool enabled)
{
    if (window)
        window->setEnabled(enabled);
}

} // namespace vx

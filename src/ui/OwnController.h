#pragma once

#include "ui/Window.h"
#include "ui/WindowManager.h"

#include <memory>

namespace vx {

// The window's controller of the kind, made and added when it has none, so that asking again points
// the one it has rather than stacking another; `point` sets it up, and the window is placed again at
// once when it is in the tree.
template <class Kind, class Setup>
void keepController(Window& window, Setup point)
{
    std::shared_ptr<Kind> own;
    for (const std::shared_ptr<WindowController>& held : window.getControllers())
        if (auto found = std::dynamic_pointer_cast<Kind>(held))
            own = found;
    if (!own) {
        own = std::make_shared<Kind>();
        window.addController(own);
    }
    point(*own);
    if (window.getParent())
        WindowManager::instance()->layoutOnScreen(window);
}

} // namespace vx

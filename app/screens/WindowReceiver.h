#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

// The shared pointer through which a window's own calls keep it alive until their replies. A
// window restored through the factory is first held as a Persistable, so its receiver base never
// learns its owner; the window tree's pointer to it is used then. Null when the window is held
// by neither (not yet added to the tree).
inline std::shared_ptr<TesseraReceiver> windowReceiver(Window& window)
{
    if (auto held = window.TesseraReceiver::weak_from_this().lock())
        return held;
    if (const Window* parent = window.getParent())
        for (const auto& child : parent->getChildren())
            if (child.get() == &window)
                return child;
    return nullptr;
}

} // namespace vx

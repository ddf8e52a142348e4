#pragma once

#include "ui/Window.h"

namespace vx::test {

// A press on a button as the window manager gives it: the pointer comes over it, then the left
// button goes down and up.
inline void pressAsManager(Window& button)
{
    button.executeEvent("mouseOver");
    bool capture = false;
    bool focus = false;
    button.onMouseDown(capture, focus);
    button.onMouseUp();
}

} // namespace vx::test

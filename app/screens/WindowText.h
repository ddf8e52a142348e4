#pragma once

#include "ui/Window.h"

#include <string>

namespace vx {

// Shows the text on whichever text window it is: a button's caption (TextWindowButton), a
// textured label (TextControl, drawn again at once) or a directly drawn one (TextControlDr).
// False for a window of any other kind.
bool setWindowText(Window& window, const std::string& text);

} // namespace vx

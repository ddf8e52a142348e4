#pragma once

namespace vx {

// The state of a window button, which picks the child windows it shows. Numbered unlike
// ButtonState.
enum class WindowButtonState { enabled = 0, disabled = 1, selected = 2, highlight = 3 };

} // namespace vx

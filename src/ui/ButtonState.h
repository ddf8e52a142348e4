#pragma once

namespace vx {

// The state of a button, which picks its look: the button controls and the overlay button share it.
enum class ButtonState { enabled = 0, highlighted = 1, selected = 2, disabled = 3 };

} // namespace vx

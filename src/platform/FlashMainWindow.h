#pragma once

namespace vx::platform {

// How often the main window flashes when news arrives.
inline constexpr int mainWindowFlashCount = 10;

// Flashes the game's main window until it has the focus. When the window was the active one, the
// first request may pass unseen, so it is made once more.
void flashMainWindow();

} // namespace vx::platform

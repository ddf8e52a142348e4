#pragma once

namespace vx::platform {

// Makes the desktop backend (SDL2) available to Platform::select(Backend::Desktop). Programs that
// link the desktop library call it once at start-up, before selecting the backend.
void registerDesktopBackend();

} // namespace vx::platform

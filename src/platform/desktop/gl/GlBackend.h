#pragma once

namespace vx::platform {

class Platform;

// Makes OpenGL the graphics system of the platform. Call it after selecting the desktop backend
// (selecting a backend starts from the headless services, graphics included).
void installDesktopGraphics(Platform& platform);

} // namespace vx::platform

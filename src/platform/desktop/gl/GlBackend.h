#pragma once

namespace vx::platform {

class Platform;

// Makes OpenGL the graphics system of the platform; part of installing the desktop backend.
void installDesktopGraphics(Platform& platform);

} // namespace vx::platform

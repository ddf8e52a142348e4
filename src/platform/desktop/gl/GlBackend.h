#pragma once

#include <filesystem>

namespace vx::platform {

class Platform;

// Makes OpenGL the graphics system of the platform; part of installing the desktop backend.
// programFolder: where its devices keep linked programs (GlProgramCache); empty for none.
void installDesktopGraphics(Platform& platform, const std::filesystem::path& programFolder);

} // namespace vx::platform

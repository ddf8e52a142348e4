/*
 * Hands the platform a factory for the OpenGL graphics system, which keeps its own copy of the
 * folder path.
 */
#include "platform/desktop/gl/GlBackend.h"

#include "platform/Platform.h"
#include "platform/desktop/gl/GlGraphicsSystem.h"

namespace vx::platform {

void installDesktopGraphics(Platform& platform, const std::filesystem::path& programFolder)
{
    platform.setGraphicsSystemFactory(
        [programFolder]() -> std::unique_ptr<GraphicsSystem> { return GlGraphicsSystem::create(programFolder); });
}

} // namespace vx::platform

#include "platform/desktop/gl/GlBackend.h"

#include "platform/Platform.h"
#include "platform/desktop/gl/GlGraphicsSystem.h"

namespace vx::platform {

void installDesktopGraphics(Platform& platform)
{
    platform.setGraphicsSystemFactory([]() -> std::unique_ptr<GraphicsSystem> { return GlGraphicsSystem::create(); });
}

} // namespace vx::platform

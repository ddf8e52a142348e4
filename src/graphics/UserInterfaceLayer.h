#pragma once

#include "graphics/RenderContext.h"
#include "platform/Rect.h"

namespace vx {

// What the renderer needs of the user interface drawn over every frame (the window manager, which
// sits above graphics): its device objects, the screen rectangle, and drawing it last.
class UserInterfaceLayer {
public:
    virtual ~UserInterfaceLayer() = default;

    // False when they cannot be made.
    virtual bool createDeviceObjects() = 0;
    // The client area in screen coordinates.
    virtual void setScreenRect(const platform::Rect& rect) = 0;
    // Draws into the back buffer, after the scene and its post-processing.
    virtual void render(const RenderContext& context) = 0;
};

} // namespace vx

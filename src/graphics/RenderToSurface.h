#pragma once

#include "platform/graphics/DeviceTexture.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>

namespace vx {

// A scene drawn into a render-target texture outside the frame's own scene: beginScene keeps the
// device's render target, sets the texture and begins a scene; endScene ends it and puts the
// kept target back. A failed begin leaves the device as it found it.
class RenderToSurface {
public:
    RenderToSurface() = default;
    ~RenderToSurface();
    RenderToSurface(const RenderToSurface&) = delete;
    RenderToSurface& operator=(const RenderToSurface&) = delete;

    // InvalidCall without a device, without a target or while a scene of this object is open.
    platform::GraphicsResult beginScene(std::shared_ptr<platform::DeviceTexture> target);
    // The first failure of ending the scene and restoring the target; InvalidCall when no scene
    // was begun.
    platform::GraphicsResult endScene();

    bool inScene() const { return inScene_; }

private:
    std::shared_ptr<platform::DeviceTexture> kept_;
    bool inScene_ = false;
};

} // namespace vx

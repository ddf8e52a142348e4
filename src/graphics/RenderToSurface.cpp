/*
 * Redirects drawing into a texture for one scene and then restores the previous render target,
 * which kept_ holds between a successful beginScene and its endScene.
 */
#include "graphics/RenderToSurface.h"

#include "graphics/Device.h"

namespace vx {

using platform::GraphicsResult;

RenderToSurface::~RenderToSurface()
{
    // A scene left open would leave the device drawing into the texture.
    if (inScene_)
        endScene();
}

GraphicsResult RenderToSurface::beginScene(std::shared_ptr<platform::DeviceTexture> target)
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device || !target || inScene_)
        return GraphicsResult::InvalidCall;
    std::shared_ptr<platform::DeviceTexture> kept = device->renderTarget();
    GraphicsResult r = device->setRenderTarget(std::move(target));
    if (r != GraphicsResult::Ok)
        return r;
    r = device->beginScene();
    if (r != GraphicsResult::Ok) {
        // No member has changed yet, so putting the target back is all the undoing needed.
        device->setRenderTarget(std::move(kept));
        return r;
    }
    kept_ = std::move(kept);
    inScene_ = true;
    return GraphicsResult::Ok;
}

GraphicsResult RenderToSurface::endScene()
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!inScene_)
        return GraphicsResult::InvalidCall;
    // Cleared before anything can fail, so a scene is ended at most once and the object can begin
    // another.
    inScene_ = false;
    if (!device) {
        kept_.reset();
        return GraphicsResult::InvalidCall;
    }
    const GraphicsResult ended = device->endScene();
    const GraphicsResult restored = device->setRenderTarget(std::move(kept_));
    kept_.reset();
    // The target is restored even if ending the scene failed; the earlier failure is the one
    // reported.
    return ended != GraphicsResult::Ok ? ended : restored;
}

} // namespace vx

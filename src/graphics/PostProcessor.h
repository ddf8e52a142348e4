#pragma once

#include "graphics/VertexBuffer.h"
#include "graphics/Volatile.h"
#include "platform/graphics/DeviceEffect.h"
#include "platform/graphics/DeviceTexture.h"

#include <memory>
#include <string>

namespace vx {

// The glow of the scene: the renderer draws the scene into the back buffer and the glowing items
// again into a small glow target; apply blurs the glow ("bloom": "BloomX" into the blur target,
// "BloomY" back into the glow target) and adds it onto the scene in the back buffer ("combine":
// "T0") with one full-screen quad. No screen-size copy of the scene is needed. The user interface
// is drawn after it, so it never glows. The targets live in the default pool and are made again
// after a device reset.
class PostProcessor : public Volatile {
public:
    static constexpr int glowWidth = 128;
    static constexpr int glowHeight = 256;

    // `enabled` is the renderer's switch, turned off while a reset leaves something missing.
    explicit PostProcessor(bool& enabled);
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // First set-up: targets, quad, then the effects "bloom" and "combine".
    void init();
    // (Re)creates the glow and blur targets in that order; stops at the first that cannot be made.
    void createTargets();
    // effects/<name>.fx into the slot; false when the file is missing or cannot be read. A file
    // that does not compile ends the process.
    bool loadEffect(const std::string& name, std::shared_ptr<platform::DeviceEffect>& slot);
    // The blur passes and the glow added onto the back buffer, which is the render target
    // afterwards.
    void apply();
    // The first pass of the effect's current technique over the quad.
    void drawQuad(platform::DeviceEffect& effect);

    void onDeviceLost() override;
    void onDeviceReset() override;
    // Drops targets, quad and effects; init makes them on the next device.
    void onDeviceReleased() override;

    // What apply lacks ("the effect bloom", "the blur target" ...); null when nothing.
    const char* missing() const;

    const std::shared_ptr<platform::DeviceTexture>& glowTarget() const { return glowTexture_; }
    const std::shared_ptr<platform::DeviceTexture>& blurTarget() const { return blurTexture_; }
    const std::shared_ptr<VertexBuffer>& quad() const { return quad_; }
    const std::shared_ptr<platform::DeviceEffect>& bloomEffect() const { return bloomEffect_; }
    const std::shared_ptr<platform::DeviceEffect>& combineEffect() const { return combineEffect_; }

private:
    void buildQuad();
    void releaseTargets();
    // Turns post-processing off, with a trace line, when apply could not run, and back on once
    // it can again if this is what turned it off.
    void checkComplete();

    bool& enabled_;
    // Post-processing is off because something was missing, not because the owner chose so.
    bool switchedOff_ = false;
    std::shared_ptr<platform::DeviceTexture> glowTexture_;
    std::shared_ptr<platform::DeviceTexture> blurTexture_;
    std::shared_ptr<VertexBuffer> quad_;
    std::shared_ptr<platform::DeviceEffect> bloomEffect_;
    std::shared_ptr<platform::DeviceEffect> combineEffect_;
};

} // namespace vx

#pragma once

#include "platform/desktop/gl/GlDeviceState.h"
#include "platform/graphics/MemoryTexture.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace vx::platform {

// A GL texture whose levels are in memory for locks: a level an unlock wrote is uploaded and
// freed, and read back from GL at its next lock (a render target keeps none until locked, then
// keeps it). A render target also owns the framebuffer that draws into it, and a depth buffer
// once something uses one.
class GlTexture : public MemoryTexture {
public:
    GlTexture(std::shared_ptr<GlDeviceState> state, int width, int height, int levels, uint32_t usage,
              PixelFormat format, Pool pool);
    ~GlTexture() override;

    GLuint id() const { return id_; }
    // Whether the texture belongs to the device of that state (and that device still stands).
    bool madeBy(const GlDeviceState& state) const { return state_.get() == &state && state.deviceAlive; }
    GLuint framebuffer() const { return framebuffer_; }
    // Gives a render target its depth buffer, if it has none yet, cleared to the far plane;
    // false when it cannot have one.
    bool useDepth();
    bool hasDepth() const { return depth_ != 0; }
    bool valid() const { return id_ != 0 && (!(desc().usage & Usage::RenderTarget) || framebuffer_ != 0); }

protected:
    // Uploads the level an unlock wrote.
    void written(int level) override;
    void readBack(int level, std::vector<uint8_t>& bytes) override;

private:
    // Clears the bound framebuffer's colour to zeros.
    void clearToZero();
    // Clears the bound framebuffer's depth to 1.
    void clearDepthToFar();

    std::shared_ptr<GlDeviceState> state_;
    GLuint id_ = 0;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
};

} // namespace vx::platform

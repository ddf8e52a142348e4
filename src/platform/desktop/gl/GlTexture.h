#pragma once

#include "platform/desktop/gl/GlDeviceState.h"
#include "platform/graphics/DeviceTexture.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace vx::platform {

// A GL texture with a copy of its levels in memory for locks. A render target also owns the
// framebuffer (with a depth buffer) that draws into it.
class GlTexture : public DeviceTexture {
public:
    GlTexture(std::shared_ptr<GlDeviceState> state, int width, int height, int levels, uint32_t usage,
              PixelFormat format, Pool pool);
    ~GlTexture() override;

    int levelCount() const override { return static_cast<int>(levels_.size()); }
    GraphicsResult levelDesc(int level, TextureDesc& desc) const override;
    GraphicsResult lockRect(int level, LockedRect& locked, uint32_t flags) override;
    GraphicsResult unlockRect(int level) override;

    GLuint id() const { return id_; }
    GLuint framebuffer() const { return framebuffer_; }
    bool valid() const { return id_ != 0 && (!(desc_.usage & Usage::RenderTarget) || framebuffer_ != 0); }

private:
    void upload(int level);

    std::shared_ptr<GlDeviceState> state_;
    TextureDesc desc_;
    std::vector<std::vector<uint8_t>> levels_;
    int lockedLevel_ = -1;
    bool lockedReadOnly_ = false;
    GLuint id_ = 0;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
};

} // namespace vx::platform

#include "platform/desktop/gl/GlTexture.h"

#include <algorithm>

namespace vx::platform {

namespace {

struct GlFormat {
    GLenum internal;
    GLenum format;
    GLenum type;
    bool opaque;  // the format has no alpha: sampling reads 1
};

// Pixels in memory keep the device's layouts (A8R8G8B8 is B, G, R, A bytes on this machine).
GlFormat glFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::A8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
    case PixelFormat::X8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
    case PixelFormat::A1R5G5B5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    case PixelFormat::X1R5G5B5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
    case PixelFormat::R5G6B5: return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
    case PixelFormat::A8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false};
    case PixelFormat::Unknown:
    case PixelFormat::D16: break;
    }
    return {0, 0, 0, false};
}

// Creating or filling a texture binds it, and GL binds on the active unit: the unit of the last
// texture a pass set. What a pass or the device has bound must come back as it was afterwards.
class KeepBindings {
public:
    KeepBindings()
    {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
    }
    ~KeepBindings()
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
    }
    KeepBindings(const KeepBindings&) = delete;
    KeepBindings& operator=(const KeepBindings&) = delete;

private:
    GLint texture_ = 0;
    GLint renderbuffer_ = 0;
    GLint drawFramebuffer_ = 0;
    GLint readFramebuffer_ = 0;
};

// Copies a texture's pixels between memory and GL: the texture bound in its device's context and
// what was bound put back afterwards. False, with nothing copied, past its device: the name means
// nothing in the context current now.
template <class Copy>
bool transfer(const GlDeviceState& state, GLuint id, PixelFormat format, Copy&& copy)
{
    if (!id || !state.deviceAlive)
        return false;
    state.context->makeCurrent();
    const KeepBindings keep;
    glBindTexture(GL_TEXTURE_2D, id);
    copy(glFormat(format));
    return true;
}

} // namespace

GlTexture::GlTexture(std::shared_ptr<GlDeviceState> state, int width, int height, int levels, uint32_t usage,
                     PixelFormat format, Pool pool)
    // A render target lives in the GPU: no copy of it is kept in memory unless it is locked.
    : MemoryTexture(width, height, levels, usage, format, pool,
                    (usage & Usage::RenderTarget) ? Storage::OnFirstLock : Storage::AtOnce),
      state_(std::move(state))
{
    levels = levelCount();
    const GlFormat f = glFormat(format);
    if (f.internal == 0)
        return;
    state_->context->makeCurrent();
    const KeepBindings keep;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < levels; ++i)
        glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(f.internal), levelSize(width, i), levelSize(height, i), 0,
                     f.format, f.type, level(i).empty() ? nullptr : level(i).data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    if (f.opaque)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (format == PixelFormat::A8) {
        // An alpha-only texture reads as black with that alpha.
        const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }

    if (usage & Usage::RenderTarget) {
        // The depth buffer comes with the first use of it (useDepth): most targets hold text.
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &framebuffer_);
            framebuffer_ = 0;
        } else {
            clearToZero();
        }
    }
}

void GlTexture::clearToZero()
{
    // Made without pixels, the target reads as zeros like any new texture: cleared in the GPU,
    // whatever scissor and colour mask the device has set.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLfloat zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 0, zero);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

bool GlTexture::useDepth()
{
    if (depth_)
        return true;
    if (!framebuffer_ || !state_->deviceAlive)
        return false;
    state_->context->makeCurrent();
    const KeepBindings keep;
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, desc().width, desc().height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depth_);
        depth_ = 0;
        return false;
    }
    clearDepthToFar();
    return true;
}

void GlTexture::clearDepthToFar()
{
    // A draw may come before any clear of the depth: it meets the far plane, as after a Z clear
    // to 1, whatever scissor and depth mask the pass in progress has set.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const GLfloat farPlane = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &farPlane);
    glDepthMask(mask);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

GlTexture::~GlTexture()
{
    // Past its device the names may be another device's in the context current now.
    if (!state_->deviceAlive)
        return;
    state_->context->makeCurrent();
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    if (id_)
        glDeleteTextures(1, &id_);
}

void GlTexture::written(int index)
{
    const bool uploaded = transfer(*state_, id_, desc().format, [&](const GlFormat& f) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, levelSize(desc().width, index), levelSize(desc().height, index),
                        f.format, f.type, level(index).data());
    });
    // Textures loaded from files are written once and drawn from GL: a copy kept in memory
    // would double them.
    if (uploaded && !(desc().usage & Usage::RenderTarget))
        dropLevel(index);
}

void GlTexture::readBack(int index, std::vector<uint8_t>& bytes)
{
    // Past its device the level stays zeros.
    transfer(*state_, id_, desc().format, [&](const GlFormat& f) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, index, f.format, f.type, bytes.data());
    });
}

} // namespace vx::platform

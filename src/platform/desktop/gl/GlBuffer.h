#pragma once

#include "platform/desktop/gl/GlDeviceState.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace vx::platform {

// A GL buffer object with a copy of its bytes in memory: locks hand out the copy, unlock
// uploads the locked range unless the lock was read-only.
template <class Interface>
class GlBuffer : public Interface {
public:
    GlBuffer(std::shared_ptr<GlDeviceState> state, uint32_t bytes, uint32_t usage, Pool pool)
        : state_(std::move(state)), bytes_(bytes, 0), usage_(usage), pool_(pool)
    {
        state_->context->makeCurrent();
        glGenBuffers(1, &id_);
        // Element buffers are bound to the vertex array, so uploads go through the array target.
        glBindBuffer(GL_COPY_WRITE_BUFFER, id_);
        glBufferData(GL_COPY_WRITE_BUFFER, bytes, nullptr, (usage & Usage::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    ~GlBuffer() override
    {
        state_->context->makeCurrent();
        glDeleteBuffers(1, &id_);
    }

    uint32_t size() const override { return static_cast<uint32_t>(bytes_.size()); }
    uint32_t usage() const override { return usage_; }
    Pool pool() const override { return pool_; }

    GraphicsResult lock(uint32_t offset, uint32_t bytes, uint32_t flags, void*& data) override
    {
        data = nullptr;
        if (bytes == 0 && offset <= bytes_.size())
            bytes = static_cast<uint32_t>(bytes_.size()) - offset;
        if (locked_ || offset > bytes_.size() || bytes > bytes_.size() - offset)
            return GraphicsResult::InvalidCall;
        locked_ = true;
        readOnly_ = (flags & LockFlags::ReadOnly) != 0;
        lockOffset_ = offset;
        lockBytes_ = bytes;
        data = bytes_.data() + offset;
        return GraphicsResult::Ok;
    }

    GraphicsResult unlock() override
    {
        if (!locked_)
            return GraphicsResult::InvalidCall;
        locked_ = false;
        if (!readOnly_ && lockBytes_ > 0) {
            state_->context->makeCurrent();
            glBindBuffer(GL_COPY_WRITE_BUFFER, id_);
            glBufferSubData(GL_COPY_WRITE_BUFFER, lockOffset_, lockBytes_, bytes_.data() + lockOffset_);
        }
        return GraphicsResult::Ok;
    }

    GLuint id() const { return id_; }
    bool isLocked() const { return locked_; }

private:
    std::shared_ptr<GlDeviceState> state_;
    GLuint id_ = 0;
    std::vector<uint8_t> bytes_;
    uint32_t usage_;
    Pool pool_;
    bool locked_ = false;
    bool readOnly_ = false;
    uint32_t lockOffset_ = 0;
    uint32_t lockBytes_ = 0;
};

} // namespace vx::platform

#pragma once

#include "platform/desktop/gl/GlDeviceState.h"
#include "platform/graphics/MemoryBuffer.h"

#include <epoxy/gl.h>

#include <memory>

namespace vx::platform {

// A GL buffer object with a copy of its bytes in memory: locks hand out the copy, unlock uploads
// what was written.
template <class Interface>
class GlBuffer : public MemoryBuffer<Interface> {
public:
    GlBuffer(std::shared_ptr<GlDeviceState> state, uint32_t bytes, uint32_t usage, Pool pool)
        : MemoryBuffer<Interface>(bytes, usage, pool), state_(std::move(state))
    {
        state_->context->makeCurrent();
        glGenBuffers(1, &id_);
        // Element buffers are bound to the vertex array, so uploads go through a target of their own.
        glBindBuffer(GL_COPY_WRITE_BUFFER, id_);
        glBufferData(GL_COPY_WRITE_BUFFER, bytes, nullptr, (usage & Usage::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    ~GlBuffer() override
    {
        // Past its device the name may be another device's in the context current now.
        if (!state_->deviceAlive)
            return;
        state_->context->makeCurrent();
        glDeleteBuffers(1, &id_);
    }

    GLuint id() const { return id_; }
    // Whether the buffer belongs to the device of that state (and that device still stands).
    bool madeBy(const GlDeviceState& state) const { return state_.get() == &state && state.deviceAlive; }

protected:
    void written(uint32_t offset, uint32_t bytes) override
    {
        if (!state_->deviceAlive)
            return;
        state_->context->makeCurrent();
        glBindBuffer(GL_COPY_WRITE_BUFFER, id_);
        glBufferSubData(GL_COPY_WRITE_BUFFER, offset, bytes, this->bytes().data() + offset);
    }

private:
    std::shared_ptr<GlDeviceState> state_;
    GLuint id_ = 0;
};

} // namespace vx::platform

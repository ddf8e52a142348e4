#pragma once

#include "platform/graphics/MemoryBuffer.h"
#include "platform/headless/HeadlessGraphicsState.h"

#include <memory>

namespace vx::platform {

// A vertex or index buffer in memory; its locks can be made to fail.
template <class Interface>
class HeadlessBuffer : public MemoryBuffer<Interface> {
public:
    HeadlessBuffer(std::shared_ptr<HeadlessGraphicsState> state, uint32_t bytes, uint32_t usage, Pool pool)
        : MemoryBuffer<Interface>(bytes, usage, pool), state_(std::move(state))
    {
    }

protected:
    GraphicsResult beforeLock() override { return state_->take(HeadlessOperation::Lock); }

private:
    std::shared_ptr<HeadlessGraphicsState> state_;
};

} // namespace vx::platform

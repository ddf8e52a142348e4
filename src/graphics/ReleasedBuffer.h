#pragma once

#include "platform/graphics/DeviceBuffer.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vx {

// What a vertex or index buffer keeps of its device buffer when the device is released: its
// bytes, usage and pool, to make it again on the device of its next use.
class ReleasedBuffer {
public:
    bool holds() const { return holds_; }

    // Copies the buffer's bytes (zeros when it cannot be read, say while locked) and drops it.
    template <class Buffer>
    void keep(std::shared_ptr<Buffer>& buffer)
    {
        if (!buffer)
            return;
        const uint32_t size = buffer->size();
        bytes_.assign(size, 0);
        usage_ = buffer->usage();
        pool_ = buffer->pool();
        void* data = nullptr;
        if (size > 0 && buffer->lock(0, size, platform::LockFlags::ReadOnly, data) == platform::GraphicsResult::Ok) {
            if (data)
                std::memcpy(bytes_.data(), data, size);
            buffer->unlock();
        }
        buffer.reset();
        holds_ = true;
    }

    // Makes the buffer again through create(size, usage, pool, out) and writes the kept bytes
    // into it; false, keeping them, when it cannot be made.
    template <class Buffer, class Create>
    bool restore(std::shared_ptr<Buffer>& buffer, Create create)
    {
        if (!holds_)
            return false;
        std::shared_ptr<Buffer> made;
        if (!create(static_cast<uint32_t>(bytes_.size()), usage_, pool_, made) || !made)
            return false;
        void* data = nullptr;
        if (made->lock(0, 0, 0, data) == platform::GraphicsResult::Ok) {
            if (data)
                std::memcpy(data, bytes_.data(), bytes_.size());
            made->unlock();
        }
        buffer = std::move(made);
        bytes_ = {};
        holds_ = false;
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
    uint32_t usage_ = 0;
    platform::Pool pool_ = platform::Pool::Managed;
    bool holds_ = false;
};

} // namespace vx

#pragma once

#include <cstdint>

namespace vx {

// 16-bit indices; made by IndexBufferFactory.
class IndexBuffer {
public:
    explicit IndexBuffer(int indexCount) : indexCount_(indexCount) {}
    virtual ~IndexBuffer() = default;

    // Sets the indices on the device; false when nothing could be set.
    virtual bool apply() = 0;
    // All indices, or null when the lock fails: callers must then neither write nor draw.
    virtual uint16_t* lock(bool readOnly) = 0;
    virtual void unlock() = 0;

    int indexCount() const { return indexCount_; }

private:
    int indexCount_ = 0;
};

} // namespace vx

#pragma once

#include <cstdint>

namespace vx {

class ScopedWriter;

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

    // The "IndexBuffer" block: the key "indices" with the indices as a little-endian blob. With
    // `noLabel` only the key, for use inside another object's scope.
    bool write(ScopedWriter& writer, bool noLabel = false);

    int indexCount() const { return indexCount_; }

private:
    int indexCount_ = 0;
};

} // namespace vx

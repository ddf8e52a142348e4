#pragma once

#include "brask/math/Vector3.h"
#include "graphics/VertexBuffer.h"

#include <cstdint>
#include <cstring>

namespace vx {

// Reads three-float attributes (positions, normals) of a vertex buffer locked read-only for the
// reader's lifetime. An attribute whose three floats would not fit in the vertex is treated as
// absent, so a strange declaration never reads past a vertex.
class VertexReader {
public:
    explicit VertexReader(VertexBuffer& buffer) : buffer_(buffer)
    {
        if (buffer_.elementCount() > 0)
            data_ = static_cast<const uint8_t*>(buffer_.lock(true));
        stride_ = buffer_.declaration().vertexSize();
    }
    ~VertexReader()
    {
        if (data_)
            buffer_.unlock();
    }
    VertexReader(const VertexReader&) = delete;
    VertexReader& operator=(const VertexReader&) = delete;

    // The byte offset of the first element of that usage, when it holds three floats.
    bool find(uint8_t usage, int& offset) const
    {
        return buffer_.declaration().findElement(usage, 0, offset) && offset >= 0 &&
               offset + static_cast<int>(3 * sizeof(float)) <= stride_;
    }
    // False when the buffer holds vertices but cannot be read.
    bool readable() const { return data_ != nullptr || buffer_.elementCount() == 0; }
    int count() const { return data_ ? buffer_.elementCount() : 0; }
    // The three floats at `offset` of vertex i (i below count()).
    Vector3 at(int i, int offset) const
    {
        float f[3];
        std::memcpy(f, data_ + static_cast<size_t>(i) * static_cast<size_t>(stride_) + static_cast<size_t>(offset), sizeof f);
        return {f[0], f[1], f[2]};
    }

private:
    VertexBuffer& buffer_;
    const uint8_t* data_ = nullptr;
    int stride_ = 0;
};

} // namespace vx

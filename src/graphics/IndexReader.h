#pragma once

#include "graphics/IndexBuffer.h"

#include <cstdint>

namespace vx {

// The indices of an index buffer, locked read-only for the reader's lifetime.
class IndexReader {
public:
    explicit IndexReader(IndexBuffer& buffer) : buffer_(buffer)
    {
        if (buffer_.indexCount() > 0)
            data_ = buffer_.lock(true);
    }
    ~IndexReader()
    {
        if (data_)
            buffer_.unlock();
    }
    IndexReader(const IndexReader&) = delete;
    IndexReader& operator=(const IndexReader&) = delete;

    // False when the buffer holds indices but cannot be read.
    bool readable() const { return data_ != nullptr || buffer_.indexCount() == 0; }
    int count() const { return data_ ? buffer_.indexCount() : 0; }
    uint16_t operator[](int i) const { return data_[i]; }

private:
    IndexBuffer& buffer_;
    const uint16_t* data_ = nullptr;
};

} // namespace vx

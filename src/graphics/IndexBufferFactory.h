#pragma once

#include "brask/Singleton.h"
#include "graphics/IndexBuffer.h"

#include <memory>

namespace vx {

class ScopedReader;

// Makes the index buffers of the engine.
class IndexBufferFactory : public Singleton<IndexBufferFactory> {
public:
    // A managed buffer of `count` 16-bit indices; an empty pointer, after an assertion, when the
    // device cannot make it.
    std::shared_ptr<IndexBuffer> createIndexBuffer(int count);

    // A buffer read from an "IndexBuffer" block; empty when the block is malformed (an odd blob
    // length included) or the buffer cannot be made or filled.
    std::shared_ptr<IndexBuffer> readIndexBuffer(ScopedReader& reader);

private:
    friend class Singleton<IndexBufferFactory>;
    IndexBufferFactory() = default;
};

} // namespace vx

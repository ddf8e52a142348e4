#pragma once

#include "brask/Singleton.h"
#include "brask/graphics/IndexBuffer.h"

#include <memory>

namespace vx {

// Makes the index buffers of the engine.
class IndexBufferFactory : public Singleton<IndexBufferFactory> {
public:
    // A managed buffer of `count` 16-bit indices; an empty pointer, after an assertion, when the
    // device cannot make it.
    std::shared_ptr<IndexBuffer> createIndexBuffer(int count);

private:
    friend class Singleton<IndexBufferFactory>;
    IndexBufferFactory() = default;
};

} // namespace vx

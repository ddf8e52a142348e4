#pragma once

#include "brask/Singleton.h"
#include "graphics/VertexBuffer.h"

#include <memory>

namespace vx {

class ScopedReader;

// Makes every vertex buffer of the engine: managed, dynamic or in system memory.
class VertexBufferFactory : public Singleton<VertexBufferFactory> {
public:
    // An empty pointer, after the assertion "error creating vertex buffer", when the device
    // cannot make the buffer.
    std::shared_ptr<VertexBuffer> createVertexBuffer(const VertexDeclaration& declaration, int count,
                                                     bool systemMemory, bool dynamic);

    // A buffer read from a "VertexBuffer" block (managed, or in system memory); an empty pointer
    // when the block is malformed or the buffer cannot be filled.
    std::shared_ptr<VertexBuffer> readVertexBuffer(ScopedReader& reader, bool systemMemory);

private:
    friend class Singleton<VertexBufferFactory>;
    VertexBufferFactory() = default;
};

} // namespace vx

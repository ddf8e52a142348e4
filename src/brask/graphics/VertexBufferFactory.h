#pragma once

#include "brask/Singleton.h"
#include "brask/graphics/VertexBuffer.h"

#include <memory>

namespace vx {

// Makes every vertex buffer of the engine: managed, dynamic or in system memory.
class VertexBufferFactory : public Singleton<VertexBufferFactory> {
public:
    // An empty pointer, after the assertion "error creating vertex buffer", when the device
    // cannot make the buffer.
    std::shared_ptr<VertexBuffer> createVertexBuffer(const VertexDeclaration& declaration, int count,
                                                     bool systemMemory, bool dynamic);

private:
    friend class Singleton<VertexBufferFactory>;
    VertexBufferFactory() = default;
};

} // namespace vx

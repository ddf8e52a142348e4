/*
 * Keeps vertices in a plain zero-filled memory block, so locking is just pointer arithmetic and
 * needs no unlock.
 */
#include "graphics/SystemVertexBuffer.h"

#include "brask/Assert.h"

#include <algorithm>

namespace vx {

SystemVertexBuffer::SystemVertexBuffer(const VertexDeclaration& declaration, int elementCount)
    : VertexBuffer(declaration, elementCount),
      vertexData_(new uint8_t[static_cast<size_t>(std::max(0, sizeInBytes()))]())
{
}

void* SystemVertexBuffer::lockRange(int first, int count, bool)
{
    if (!inRange(first, count))
        return nullptr;
    // With 52-byte vertices, a range starting at vertex 3 begins 156 bytes in.
    return vertexData_.get() + static_cast<size_t>(first) * declaration().vertexSize();
}

bool SystemVertexBuffer::apply()
{
    ASSERT(false, "apply on system memory vertex buffer");
    return false;
}

} // namespace vx

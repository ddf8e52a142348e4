#include "platform/graphics/DrawDigest.h"

#include "platform/graphics/EffectState.h"

namespace vx::platform {

void DrawDigest::addDraw(const Draw& draw)
{
    // Field by field: a struct's padding holds no fixed bytes.
    add(draw.type);
    add(draw.indexed);
    add(draw.baseVertex);
    add(draw.minIndex);
    add(draw.vertexCount);
    add(draw.start);
    add(draw.primitiveCount);
    add(draw.vertices);
    add(draw.offset);
    add(draw.stride);
    add(draw.declaration);
    add(draw.indices);
    add(target);
    if (effect)
        effect->addTo(*this);
    else
        add(uint64_t{0});
}

void DrawDigest::addClear(uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
    add(flags);
    add(color);
    add(z);
    add(stencil);
    add(target);
}

} // namespace vx::platform

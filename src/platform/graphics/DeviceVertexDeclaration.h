#pragma once

#include "platform/graphics/DigestIdentity.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>

#include <vector>

namespace vx::platform {

// The device's form of a vertex layout.
class DeviceVertexDeclaration {
public:
    virtual ~DeviceVertexDeclaration() = default;
    // The elements it was made from, without the end element.
    virtual const std::vector<VertexElement>& elements() const = 0;
    // Names the declaration in frame digests: its elements never change.
    uint64_t identity() const { return identity_.value(); }

private:
    DigestIdentity identity_;
};

} // namespace vx::platform

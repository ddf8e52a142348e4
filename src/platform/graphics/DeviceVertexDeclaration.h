#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <vector>

namespace vx::platform {

// The device's form of a vertex layout.
class DeviceVertexDeclaration {
public:
    virtual ~DeviceVertexDeclaration() = default;
    // The elements it was made from, without the end element.
    virtual const std::vector<VertexElement>& elements() const = 0;
};

} // namespace vx::platform

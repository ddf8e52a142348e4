#pragma once

#include "platform/graphics/DeviceBuffer.h"

namespace vx::platform {

// A device buffer that can be bound as a vertex stream.
class DeviceVertexBuffer : public DeviceBuffer {};

} // namespace vx::platform

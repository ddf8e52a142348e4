#pragma once

#include "platform/graphics/DeviceBuffer.h"

namespace vx::platform {

// A device buffer of 16-bit indices.
class DeviceIndexBuffer : public DeviceBuffer {};

} // namespace vx::platform

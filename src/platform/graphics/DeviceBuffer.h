#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>

namespace vx::platform {

// Memory of the device holding vertices or indices. A lock hands out a pointer into the
// buffer's bytes until the matching unlock.
class DeviceBuffer {
public:
    virtual ~DeviceBuffer() = default;

    virtual uint32_t size() const = 0;
    virtual uint32_t usage() const = 0;
    virtual Pool pool() const = 0;

    // Locks `bytes` bytes from `offset` (0 bytes: to the end). Flags from LockFlags.
    virtual GraphicsResult lock(uint32_t offset, uint32_t bytes, uint32_t flags, void*& data) = 0;
    virtual GraphicsResult unlock() = 0;
};

} // namespace vx::platform

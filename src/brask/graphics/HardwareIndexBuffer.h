#pragma once

#include "brask/graphics/IndexBuffer.h"
#include "platform/graphics/DeviceIndexBuffer.h"

#include <memory>

namespace vx {

// Indices in a device buffer of the managed pool.
class HardwareIndexBuffer : public IndexBuffer {
public:
    HardwareIndexBuffer(int indexCount, std::shared_ptr<platform::DeviceIndexBuffer> buffer);

    bool apply() override;
    uint16_t* lock(bool readOnly) override;
    void unlock() override;

    const std::shared_ptr<platform::DeviceIndexBuffer>& buffer() const { return buffer_; }

private:
    std::shared_ptr<platform::DeviceIndexBuffer> buffer_;
};

} // namespace vx

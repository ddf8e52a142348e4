#pragma once

#include "brask/graphics/IndexBuffer.h"
#include "platform/graphics/DeviceIndexBuffer.h"

#include <memory>

namespace vx {

// Indices in a device buffer of the managed pool.
class HardwareIndexBuffer : public IndexBuffer {
public:
    HardwareIndexBuffer(int indexCount, std::shared_ptr<platform::DeviceIndexBuffer> buffer);

    // A new, empty buffer.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<HardwareIndexBuffer>(0, nullptr); }

    bool apply() override;
    uint16_t* lock(bool readOnly) override;
    void unlock() override;

    const std::shared_ptr<platform::DeviceIndexBuffer>& buffer() const { return buffer_; }

private:
    std::shared_ptr<platform::DeviceIndexBuffer> buffer_;
};

} // namespace vx

#pragma once

#include "graphics/IndexBuffer.h"
#include "graphics/ReleasedBuffer.h"
#include "graphics/Volatile.h"
#include "platform/graphics/DeviceIndexBuffer.h"

#include <memory>

namespace vx {

// Indices in a device buffer of the managed pool; kept in memory when the device is released and
// put in a buffer of the device of the next lock or apply.
class HardwareIndexBuffer : public IndexBuffer, public Volatile {
public:
    HardwareIndexBuffer(int indexCount, std::shared_ptr<platform::DeviceIndexBuffer> buffer);

    // A new, empty buffer.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<HardwareIndexBuffer>(0, nullptr); }

    bool apply() override;
    uint16_t* lock(bool readOnly) override;
    void unlock() override;
    void onDeviceReleased() override { released_.keep(buffer_); }

    const std::shared_ptr<platform::DeviceIndexBuffer>& buffer() const { return buffer_; }

private:
    // The buffer, made again on the current device after a release; false without one.
    bool ensureBuffer();

    std::shared_ptr<platform::DeviceIndexBuffer> buffer_;
    ReleasedBuffer released_;
};

} // namespace vx

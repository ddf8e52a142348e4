#pragma once

#include "graphics/ReleasedBuffer.h"
#include "graphics/VertexBuffer.h"
#include "graphics/Volatile.h"
#include "platform/graphics/DeviceVertexBuffer.h"

#include <memory>

namespace vx {

// Vertices in a device buffer of the managed pool: they survive a device loss by themselves. When
// the device is released the vertices are kept in memory and put in a buffer of the device of
// the next lock or apply.
class HardwareVertexBuffer : public VertexBuffer, public Volatile {
public:
    HardwareVertexBuffer(const VertexDeclaration& declaration, int elementCount,
                         std::shared_ptr<platform::DeviceVertexBuffer> buffer);

    // A new, empty buffer of the same kind.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<HardwareVertexBuffer>(VertexDeclaration(), 0, nullptr); }

    void* lockRange(int first, int count, bool readOnly) override;
    void unlock() override;
    bool apply() override;
    void onDeviceReleased() override;

    const std::shared_ptr<platform::DeviceVertexBuffer>& buffer() const { return buffer_; }

protected:
    // The buffer, made again on the current device after a release; false without one.
    bool ensureBuffer();

    std::shared_ptr<platform::DeviceVertexBuffer> buffer_;

private:
    ReleasedBuffer released_;
};

} // namespace vx

#pragma once

#include "brask/graphics/VertexBuffer.h"
#include "platform/graphics/DeviceVertexBuffer.h"

#include <memory>

namespace vx {

// Vertices in a device buffer of the managed pool: they survive a device loss by themselves.
class HardwareVertexBuffer : public VertexBuffer {
public:
    HardwareVertexBuffer(const VertexDeclaration& declaration, int elementCount,
                         std::shared_ptr<platform::DeviceVertexBuffer> buffer);

    // A new, empty buffer of the same kind.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<HardwareVertexBuffer>(VertexDeclaration(), 0, nullptr); }

    void* lockRange(int first, int count, bool readOnly) override;
    void unlock() override;
    bool apply() override;

    const std::shared_ptr<platform::DeviceVertexBuffer>& buffer() const { return buffer_; }

protected:
    std::shared_ptr<platform::DeviceVertexBuffer> buffer_;
};

} // namespace vx

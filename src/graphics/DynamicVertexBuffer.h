#pragma once

#include "graphics/HardwareVertexBuffer.h"
#include "graphics/Volatile.h"

#include <vector>

namespace vx {

// Vertices in the device's default pool, rewritten often; kept in a shadow copy while the
// device is lost and written back after the reset.
class DynamicVertexBuffer : public HardwareVertexBuffer {
public:
    DynamicVertexBuffer(const VertexDeclaration& declaration, int elementCount,
                        std::shared_ptr<platform::DeviceVertexBuffer> buffer);

    std::unique_ptr<Persistable> clone() const override { return std::make_unique<DynamicVertexBuffer>(VertexDeclaration(), 0, nullptr); }

    void onDeviceLost() override;
    void onDeviceReset() override;

    const std::vector<uint8_t>& shadowData() const { return shadowData_; }

private:
    uint32_t usage_ = 0;
    std::vector<uint8_t> shadowData_;
    // The loss took the buffer into the shadow copy: the reset puts it back.
    bool savedForReset_ = false;
};

} // namespace vx

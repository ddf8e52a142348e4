/*
 * Creates a vertex buffer in system memory or on the device, choosing usage flags and pool from
 * the arguments. The system memory path returns before the device is touched, so it needs none.
 */
#include "brask/graphics/VertexBufferFactory.h"

#include "brask/Assert.h"
#include "brask/graphics/Device.h"
#include "brask/graphics/DynamicVertexBuffer.h"
#include "brask/graphics/HardwareVertexBuffer.h"
#include "brask/graphics/SystemVertexBuffer.h"

namespace vx {

std::shared_ptr<VertexBuffer> VertexBufferFactory::createVertexBuffer(const VertexDeclaration& declaration, int count,
                                                                      bool systemMemory, bool dynamic)
{
    // A negative count becomes 0, which yields an empty system buffer but fails on the device
    // path, where bytes must be above 0.
    if (count < 0)
        count = 0;
    if (systemMemory)
        return std::make_shared<SystemVertexBuffer>(declaration, count);

    Device* device = Device::instance();
    uint32_t usage = device->softwareVertexProcessing() ? platform::Usage::SoftwareProcessing : 0;
    platform::Pool pool = platform::Pool::Managed;
    if (dynamic) {
        // Direct3D 9 does not allow dynamic usage in the managed pool, so the two change together.
        usage |= platform::Usage::Dynamic;
        pool = platform::Pool::Default;
    }
    // The product is taken in 64 bits so that it cannot wrap: 200,000,000 vertices of 32 bytes
    // give 6,400,000,000, which the UINT32_MAX test below refuses.
    const int64_t bytes = static_cast<int64_t>(count) * declaration.vertexSize();
    std::shared_ptr<platform::DeviceVertexBuffer> buffer;
    bool ok = device->device() && bytes > 0 && bytes <= UINT32_MAX &&
              device->device()->createVertexBuffer(static_cast<uint32_t>(bytes), usage, pool, buffer) ==
                  platform::GraphicsResult::Ok &&
              buffer;
    ASSERT(ok, "error creating vertex buffer");
    if (!ok)
        return nullptr;
    if (dynamic)
        return std::make_shared<DynamicVertexBuffer>(declaration, count, std::move(buffer));
    return std::make_shared<HardwareVertexBuffer>(declaration, count, std::move(buffer));
}

} // namespace vx

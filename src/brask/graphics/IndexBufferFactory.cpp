/*
 * Creates index buffers on the graphics device and wraps them in HardwareIndexBuffer, which takes
 * over the shared pointer.
 */
#include "brask/graphics/IndexBufferFactory.h"

#include "brask/Assert.h"
#include "brask/graphics/Device.h"
#include "brask/graphics/HardwareIndexBuffer.h"

namespace vx {

std::shared_ptr<IndexBuffer> IndexBufferFactory::createIndexBuffer(int count)
{
    auto* graphics = Device::instance()->device();
    std::shared_ptr<platform::DeviceIndexBuffer> buffer;
    // The checks run left to right, so the device is asked only when it exists and count is in
    // range. The upper bound keeps the size, two bytes an index, within int32.
    bool ok = graphics && count > 0 && count <= INT32_MAX / 2 &&
              graphics->createIndexBuffer(static_cast<uint32_t>(count) * 2, 0, platform::Pool::Managed, buffer) ==
                  platform::GraphicsResult::Ok &&
              buffer;
    ASSERT(ok, "%s", "");
    if (!ok)
        return nullptr;
    return std::make_shared<HardwareIndexBuffer>(count, std::move(buffer));
}

} // namespace vx

#include "graphics/DynamicVertexBuffer.h"

#include "brask/Assert.h"
#include "graphics/Device.h"

#include <algorithm>
#include <cstring>

namespace vx {

DynamicVertexBuffer::DynamicVertexBuffer(const VertexDeclaration& declaration, int elementCount,
                                         std::shared_ptr<platform::DeviceVertexBuffer> buffer)
    : HardwareVertexBuffer(declaration, elementCount, std::move(buffer))
{
    usage_ = buffer_ ? buffer_->usage() : platform::Usage::Dynamic;
}

void DynamicVertexBuffer::onDeviceLost()
{
    // A buffer let go with a released device has nothing on this one to save; its next use
    // makes it again.
    savedForReset_ = false;
    if (!buffer_)
        return;
    const size_t size = static_cast<size_t>(sizeInBytes());
    shadowData_.assign(size, 0);
    if (const void* data = lock(true)) {
        std::memcpy(shadowData_.data(), data, size);
        unlock();
    } else {
        ASSERT(false, "error saving dynamic vertex buffer");
    }
    buffer_.reset();
    savedForReset_ = true;
}

void DynamicVertexBuffer::onDeviceReset()
{
    // Made while the device was lost: it never gave its buffer up.
    if (buffer_ || !savedForReset_)
        return;
    savedForReset_ = false;
    const size_t size = static_cast<size_t>(sizeInBytes());
    ASSERT(size == shadowData_.size(), "bad vb size");
    auto* graphics = Device::instance()->device();
    std::shared_ptr<platform::DeviceVertexBuffer> made;
    // The buffer comes back with the usage it was made with, software processing included.
    bool ok = graphics && size > 0 &&
              graphics->createVertexBuffer(static_cast<uint32_t>(size), usage_, platform::Pool::Default, made) ==
                  platform::GraphicsResult::Ok &&
              made;
    ASSERT(ok, "error creating dynamic vertex buffer");
    if (!ok)
        return;
    buffer_ = std::move(made);
    if (void* data = lock(false)) {
        std::memcpy(data, shadowData_.data(), std::min(size, shadowData_.size()));
        unlock();
    }
}

} // namespace vx

/*
 * Wraps a device index buffer that may have been let go along with its device. apply and lock both
 * go through ensureBuffer, which makes the buffer again on the current device at first use, so
 * callers need not rebuild it themselves.
 */
#include "graphics/HardwareIndexBuffer.h"

#include "brask/Assert.h"
#include "graphics/Device.h"

namespace vx {

HardwareIndexBuffer::HardwareIndexBuffer(int indexCount, std::shared_ptr<platform::DeviceIndexBuffer> buffer)
    : IndexBuffer(indexCount), buffer_(std::move(buffer))
{
}

bool HardwareIndexBuffer::ensureBuffer()
{
    // Nothing to do when the buffer exists; without one and with nothing held in released_, the
    // answer is false.
    if (buffer_ || !released_.holds())
        return buffer_ != nullptr;
    auto* graphics = Device::instance()->device();
    return graphics && released_.restore(buffer_, [&](uint32_t bytes, uint32_t usage, platform::Pool pool,
                                                      std::shared_ptr<platform::DeviceIndexBuffer>& out) {
        return graphics->createIndexBuffer(bytes, usage, pool, out) == platform::GraphicsResult::Ok;
    });
}

bool HardwareIndexBuffer::apply()
{
    auto* graphics = Device::instance()->device();
    return ensureBuffer() && graphics && graphics->setIndices(buffer_) == platform::GraphicsResult::Ok;
}

uint16_t* HardwareIndexBuffer::lock(bool readOnly)
{
    void* data = nullptr;
    // Indices are 16-bit, hence two bytes each: 300 indices lock 600 bytes. An empty buffer is
    // never locked and yields null.
    bool ok = ensureBuffer() && indexCount() > 0 &&
              buffer_->lock(0, static_cast<uint32_t>(indexCount()) * 2, readOnly ? platform::LockFlags::ReadOnly : 0,
                            data) == platform::GraphicsResult::Ok &&
              data;
    ASSERT(ok, "%s", "");
    return ok ? static_cast<uint16_t*>(data) : nullptr;
}

void HardwareIndexBuffer::unlock()
{
    if (buffer_)
        buffer_->unlock();
}

} // namespace vx

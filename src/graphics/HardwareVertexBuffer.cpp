/*
 * Keeps vertices in a device buffer and brings them back after the device was released. lockRange
 * and apply both start with ensureBuffer, so contents kept by onDeviceReleased go into a new
 * buffer at the next use and not earlier. A caller that gets null or false has nothing to write to
 * or draw from.
 */
#include "graphics/HardwareVertexBuffer.h"

#include "graphics/Device.h"

namespace vx {

using platform::GraphicsResult;

HardwareVertexBuffer::HardwareVertexBuffer(const VertexDeclaration& declaration, int elementCount,
                                           std::shared_ptr<platform::DeviceVertexBuffer> buffer)
    : VertexBuffer(declaration, elementCount), buffer_(std::move(buffer))
{
}

bool HardwareVertexBuffer::ensureBuffer()
{
    // With nothing kept, the answer is just whether a buffer exists.
    if (buffer_ || !released_.holds())
        return buffer_ != nullptr;
    auto* graphics = Device::instance()->device();
    return graphics &&
           released_.restore(buffer_, [&](uint32_t bytes, uint32_t usage, platform::Pool pool,
                                          std::shared_ptr<platform::DeviceVertexBuffer>& out) {
               return graphics->createVertexBuffer(bytes, usage, pool, out) == GraphicsResult::Ok;
           });
}

void HardwareVertexBuffer::onDeviceReleased()
{
    released_.keep(buffer_);
    declaration().forgetDevice();
}

void* HardwareVertexBuffer::lockRange(int first, int count, bool readOnly)
{
    if (!ensureBuffer() || !inRange(first, count))
        return nullptr;
    const int stride = declaration().vertexSize();
    void* data = nullptr;
    // The device counts in bytes: with a stride of 28, first 10 and count 5 lock 140 bytes from
    // offset 280.
    if (buffer_->lock(static_cast<uint32_t>(first * stride), static_cast<uint32_t>(count * stride),
                      readOnly ? platform::LockFlags::ReadOnly : 0, data) != GraphicsResult::Ok)
        return nullptr;
    return data;
}

void HardwareVertexBuffer::unlock()
{
    if (buffer_)
        buffer_->unlock();
}

bool HardwareVertexBuffer::apply()
{
    auto* graphics = Device::instance()->device();
    if (!ensureBuffer() || !graphics)
        return false;
    // The stride goes along with the buffer, so the declaration must describe the vertices in it.
    if (graphics->setStreamSource(0, buffer_, 0, static_cast<uint32_t>(declaration().vertexSize())) !=
        GraphicsResult::Ok)
        return false;
    return declaration().apply();
}

} // namespace vx

/*
 * Gives access to vertices held in a device buffer and selects them for drawing. Callers lock a
 * range, use the returned pointer and then unlock. Without a device buffer, as in a fresh clone,
 * locking gives null and apply gives false.
 */
#include "brask/graphics/HardwareVertexBuffer.h"

#include "brask/graphics/Device.h"

namespace vx {

using platform::GraphicsResult;

HardwareVertexBuffer::HardwareVertexBuffer(const VertexDeclaration& declaration, int elementCount,
                                           std::shared_ptr<platform::DeviceVertexBuffer> buffer)
    : VertexBuffer(declaration, elementCount), buffer_(std::move(buffer))
{
}

void* HardwareVertexBuffer::lockRange(int first, int count, bool readOnly)
{
    if (!buffer_ || !inRange(first, count))
        return nullptr;
    // The range is in vertices but the device counts bytes: with a 32-byte vertex, first 10 and
    // count 4 lock 128 bytes at offset 320.
    const int stride = declaration().vertexSize();
    void* data = nullptr;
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
    if (!buffer_ || !graphics)
        return false;
    if (graphics->setStreamSource(0, buffer_, 0, static_cast<uint32_t>(declaration().vertexSize())) !=
        GraphicsResult::Ok)
        return false;
    return declaration().apply();
}

} // namespace vx

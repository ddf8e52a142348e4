/*
 * Copies vertices into a managed buffer and builds their declaration, then sets both on a device;
 * a failed step while building yields an object that tests false.
 */
#include "support/UploadedVertices.h"

#include <cstring>

namespace vx::test {

using platform::GraphicsResult;

UploadedVertices UploadedVertices::upload(platform::GraphicsDevice& device, const void* vertices, uint32_t bytes,
                                          std::vector<platform::VertexElement> elements, uint32_t stride)
{
    UploadedVertices uploaded;
    void* locked = nullptr;
    std::shared_ptr<platform::DeviceVertexBuffer> buffer;
    if (device.createVertexBuffer(bytes, 0, platform::Pool::Managed, buffer) != GraphicsResult::Ok ||
        buffer->lock(0, 0, 0, locked) != GraphicsResult::Ok)
        return uploaded;
    std::memcpy(locked, vertices, bytes);
    if (buffer->unlock() != GraphicsResult::Ok)
        return uploaded;
    // Callers may leave out the end marker; emptiness is checked first because back() needs an
    // element.
    if (elements.empty() || !elements.back().isEnd())
        elements.push_back(platform::VertexElement::end());
    if (device.createVertexDeclaration(elements, uploaded.declaration_) != GraphicsResult::Ok)
        return UploadedVertices{};
    // Stored only after every step has succeeded, so the early returns above give back an empty
    // object.
    uploaded.buffer_ = std::move(buffer);
    uploaded.stride_ = stride;
    return uploaded;
}

std::vector<platform::VertexElement> UploadedVertices::positions()
{
    // Three 4-byte floats, so tightly packed vertices have a stride of 12.
    return {platform::VertexElement{0, 0, platform::DeclType::Float3, 0, platform::DeclUsage::Position, 0},
            platform::VertexElement::end()};
}

bool UploadedVertices::bind(platform::GraphicsDevice& device) const
{
    // Testing itself first keeps an empty object from changing the device's state.
    return *this && device.setVertexDeclaration(declaration_) == GraphicsResult::Ok &&
           device.setStreamSource(0, buffer_, 0, stride_) == GraphicsResult::Ok;
}

} // namespace vx::test

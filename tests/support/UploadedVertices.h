#pragma once

// Vertices for a drawing test: copied into a managed vertex buffer beside their declaration, ready
// to be bound to stream 0.
//
//   auto quad = vx::test::UploadedVertices::upload(device(), vertices, sizeof vertices,
//                                                  vx::test::UploadedVertices::positions(), 12);
//   ASSERT_TRUE(quad);
//   quad.bind(device());

#include "platform/graphics/GraphicsDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::test {

class UploadedVertices {
public:
    // Empty (false) when the buffer or the declaration cannot be made.
    static UploadedVertices upload(platform::GraphicsDevice& device, const void* vertices, uint32_t bytes,
                                   std::vector<platform::VertexElement> elements, uint32_t stride);
    // A float3 position only, the layout of most test shapes.
    static std::vector<platform::VertexElement> positions();

    explicit operator bool() const { return buffer_ && declaration_; }
    // The declaration and stream 0; false when the device refuses either.
    bool bind(platform::GraphicsDevice& device) const;
    uint32_t stride() const { return stride_; }
    // The buffer, to write its vertices anew in place.
    const std::shared_ptr<platform::DeviceVertexBuffer>& buffer() const { return buffer_; }

private:
    std::shared_ptr<platform::DeviceVertexBuffer> buffer_;
    std::shared_ptr<platform::DeviceVertexDeclaration> declaration_;
    uint32_t stride_ = 0;
};

} // namespace vx::test

#pragma once

#include "platform/graphics/DeviceVertexDeclaration.h"

namespace vx::platform {

// The GL device reads the elements when it sets up the attributes of a draw.
class GlVertexDeclaration : public DeviceVertexDeclaration {
public:
    explicit GlVertexDeclaration(std::vector<VertexElement> elements) : elements_(std::move(elements)) {}
    const std::vector<VertexElement>& elements() const override { return elements_; }

private:
    std::vector<VertexElement> elements_;
};

} // namespace vx::platform

/*
 * Holds a list of vertex elements taken over at construction; elements returns a reference that
 * lasts only as long as the object.
 */
#pragma once

#include "platform/graphics/DeviceVertexDeclaration.h"

namespace vx::platform {

class HeadlessVertexDeclaration : public DeviceVertexDeclaration {
public:
    explicit HeadlessVertexDeclaration(std::vector<VertexElement> elements) : elements_(std::move(elements)) {}
    const std::vector<VertexElement>& elements() const override { return elements_; }

private:
    std::vector<VertexElement> elements_;
};

} // namespace vx::platform

#pragma once

#include "platform/graphics/DeviceVertexDeclaration.h"

#include <memory>
#include <vector>

namespace vx::platform {

// A vertex declaration that is its element list; the backends read it when they draw.
class ElementDeclaration : public DeviceVertexDeclaration {
public:
    // The elements up to the end element; InvalidCall for an element of an unknown type.
    static GraphicsResult make(const std::vector<VertexElement>& elements,
                               std::shared_ptr<DeviceVertexDeclaration>& declaration)
    {
        declaration.reset();
        std::vector<VertexElement> own;
        for (const auto& e : elements) {
            if (e.isEnd())
                break;
            if (e.type >= DeclType::Unused)
                return GraphicsResult::InvalidCall;
            own.push_back(e);
        }
        declaration = std::make_shared<ElementDeclaration>(std::move(own));
        return GraphicsResult::Ok;
    }

    explicit ElementDeclaration(std::vector<VertexElement> elements) : elements_(std::move(elements)) {}
    const std::vector<VertexElement>& elements() const override { return elements_; }

private:
    std::vector<VertexElement> elements_;
};

} // namespace vx::platform

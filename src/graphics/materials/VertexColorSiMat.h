#pragma once

#include "graphics/materials/Effect.h"

namespace vx {

class VertexColorSiDef;

// Draws vertices in their own colours with the effect "vertexcolor"; it sets no parameter of its own.
class VertexColorSiMat : public Effect {
public:
    explicit VertexColorSiMat(const VertexColorSiDef&) {}

    std::string effectName() const override { return "vertexcolor"; }
    bool setParameters() override { return true; }
};

} // namespace vx

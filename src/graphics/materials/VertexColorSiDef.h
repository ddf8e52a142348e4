#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// Vertices drawn in their own colours (lines, markers). The texture is read and written like
// the other texture kinds' but selects nothing: every definition yields the one VertexColorSiMat.
class VertexColorSiDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(VertexColorSiDef)

    using TextureDefinition::TextureDefinition;

    // A VertexColorSiMat.
    Effect* getMaterial() override;
    // No key: every definition is equal to every other.
    bool operator<(const VertexColorSiDef&) const { return false; }
};

} // namespace vx

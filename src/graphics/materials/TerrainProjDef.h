#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// A texture projected onto the terrain (path arrows, shadows, selection rings): one TerrainProjMat per definition value.
class TerrainProjDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TerrainProjDef)

    using TextureDefinition::TextureDefinition;

    // A TerrainProjMat.
    Effect* getMaterial() override;
};

} // namespace vx

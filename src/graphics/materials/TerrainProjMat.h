#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class TerrainProjDef;

// A texture projected onto the terrain (path arrows, shadows, rings), with the effect
// "terrainproj".
class TerrainProjMat : public TextureMaterial {
public:
    explicit TerrainProjMat(const TerrainProjDef& definition);

    std::string effectName() const override { return "terrainproj"; }
};

} // namespace vx

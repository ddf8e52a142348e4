#pragma once

#include "graphics/materials/PlayerMaterial.h"
#include "graphics/materials/PlayerInkDef.h"

namespace vx {

// Draws its texture in a player's colour with the effect "playerink".
class PlayerInkMat : public PlayerMaterial<PlayerInkMat, PlayerInkDef> {
public:
    using PlayerMaterial::PlayerMaterial;

    std::string effectName() const override { return "playerink"; }
};

} // namespace vx

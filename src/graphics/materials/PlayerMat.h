#pragma once

#include "graphics/materials/PlayerMaterial.h"
#include "graphics/materials/PlayerDef.h"

namespace vx {

// Draws its texture in a player's colour with the effect "player".
class PlayerMat : public PlayerMaterial<PlayerMat, PlayerDef> {
public:
    using PlayerMaterial::PlayerMaterial;

    std::string effectName() const override { return "player"; }
};

} // namespace vx

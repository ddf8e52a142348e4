#pragma once

#include "graphics/materials/PlayerDefinition.h"

namespace vx {

// A texture painted in a player's colour: one PlayerMat per definition value.
class PlayerDef : public PlayerDefinition {
    VX_PERSISTABLE_HANDWRITTEN(PlayerDef)

    using PlayerDefinition::PlayerDefinition;

    // A PlayerMat.
    Effect* getMaterial() override;
};

} // namespace vx

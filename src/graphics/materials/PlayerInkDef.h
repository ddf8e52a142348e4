#pragma once

#include "graphics/materials/PlayerDefinition.h"

namespace vx {

// A texture inked in a player's colour: one PlayerInkMat per definition value.
class PlayerInkDef : public PlayerDefinition {
    VX_PERSISTABLE_HANDWRITTEN(PlayerInkDef)

    using PlayerDefinition::PlayerDefinition;

    // A PlayerInkMat.
    Effect* getMaterial() override;
};

} // namespace vx

#pragma once

#include "world/EffectDisplay.h"
#include "world/HexCoord.h"
#include "world/UnitDisplay.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// Makes the displays of one game state's units and takes the game-wide events.
class UnitDisplayFactory {
public:
    virtual ~UnitDisplayFactory() = default;

    // The display of one unit; false when none could be made. color is the owner's player colour
    // (0, neutral, for player 0); definedName the unit's definition ("units/tank").
    virtual bool createDisplay(uint32_t ownerId, int32_t color, const std::string& definedName, int32_t unitId,
                               std::shared_ptr<UnitDisplay>& display) = 0;
    // The tick about to be processed.
    virtual void setTick(int32_t /*tick*/) {}
    // A player was eliminated; heir is the player who eliminated him, 0 for none.
    virtual void playerEliminated(int32_t /*tick*/, uint32_t /*playerId*/, uint32_t /*heirId*/) {}
    // The display of a one-off effect at a hex; nobody sees it by default.
    virtual std::shared_ptr<EffectDisplay> createEffectDisplay(const HexCoord& hex, const std::string& visualName);
};

} // namespace vx

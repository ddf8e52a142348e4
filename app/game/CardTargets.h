#pragma once

#include "world/UnitType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class HexState;
class Unit;

// The checks the unit-targeting card makers share, each with the refusal text the player reads.
struct CardTargets {
    // The unit with the id in the state; null, with "invalid unit", when there is none.
    static std::shared_ptr<Unit> find(const HexState& state, int32_t unitId, std::string& error);
    // Whether the unit is the player's or a teammate's; otherwise the card's name followed by
    // " can only be applied to friendly units".
    static bool friendly(const HexState& state, int32_t unitId, uint32_t playerId, const std::string& cardName,
                         std::string& error);
};

// The unit kinds a card may be played on, as its descriptor's air, ground, infantry and buildings
// flags give them, and the refusal the player reads for a unit of another kind.
struct CardUnitTypes {
    template <class D>
    static CardUnitTypes of(const D& desc)
    {
        return {desc.air, desc.ground, desc.infantry, desc.buildings};
    }

    // Empty when a unit of the type may be picked. Some cards say "infantry" where the others say
    // "infantry units" (shortInfantry), and some refuse a type value outside the four kinds
    // (refuseUnknown: "unknown unit type"); the others let it pass.
    std::string refusal(UnitType type, bool shortInfantry = false, bool refuseUnknown = false) const;

    bool air = false;
    bool ground = false;
    bool infantry = false;
    bool buildings = false;
};

} // namespace vx

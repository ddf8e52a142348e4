#pragma once

#include "world/UnitType.h"

#include <string>

namespace vx {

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

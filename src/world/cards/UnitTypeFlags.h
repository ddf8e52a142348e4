#pragma once

#include "world/UnitType.h"

namespace vx {

// Whether a card whose descriptor accepts these unit types may be played on a unit of the type.
inline bool acceptsUnitType(UnitType type, bool air, bool ground, bool infantry, bool buildings)
{
    switch (type) {
    case UnitType::Air:
        return air;
    case UnitType::Ground:
        return ground;
    case UnitType::Infantry:
        return infantry;
    case UnitType::Building:
        return buildings;
    }
    return false;
}

} // namespace vx

/*
 * Maps a unit type to the refusal text for a card, or to an empty string when the matching flag
 * allows it.
 */
#include "app/game/CardUnitTypes.h"

namespace vx {

std::string CardUnitTypes::refusal(UnitType type, bool shortInfantry, bool refuseUnknown) const
{
    switch (type) {
    case UnitType::Ground:
        return ground ? std::string() : "cannot be applied to ground units";
    case UnitType::Air:
        return air ? std::string() : "cannot be applied to air units";
    case UnitType::Infantry:
        if (infantry)
            return {};
        return shortInfantry ? "cannot be applied to infantry" : "cannot be applied to infantry units";
    case UnitType::Building:
        return buildings ? std::string() : "cannot be applied to buildings";
    }
    // An enum can hold a value that has no case above; refuseUnknown alone then decides.
    return refuseUnknown ? "unknown unit type" : std::string();
}

} // namespace vx

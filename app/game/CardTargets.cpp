/*
 * Checks whether a unit can be the target of a card and supplies the text for a refusal. find and
 * friendly write error only when they fail, so on success it keeps its earlier content, whereas
 * refusal returns its text and an empty string means accepted.
 */
#include "app/game/CardTargets.h"

#include "world/HexState.h"

namespace vx {

std::shared_ptr<Unit> CardTargets::find(const HexState& state, int32_t unitId, std::string& error)
{
    std::shared_ptr<Unit> unit;
    if (!state.findUnit(unitId, unit)) {
        error = "invalid unit";
        return nullptr;
    }
    return unit;
}

bool CardTargets::friendly(const HexState& state, int32_t unitId, uint32_t playerId, const std::string& cardName,
                           std::string& error)
{
    if (state.isFriendlyUnit(unitId, playerId))
        return true;
    error = cardName + " can only be applied to friendly units";
    return false;
}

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
    // Each case above returns, so only a type value outside the four kinds gets here.
    return refuseUnknown ? "unknown unit type" : std::string();
}

} // namespace vx

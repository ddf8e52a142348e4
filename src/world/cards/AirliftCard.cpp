#include "world/cards/AirliftCard.h"

#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/TurnContext.h"
#include "world/UnitIdMap.h"
#include "world/cards/AirliftDesc.h"

#include <set>

namespace vx {

VX_DEFINE_PERSISTABLE(AirliftCard)
VX_REGISTER_PERSISTABLE(AirliftCard)

std::string AirliftCard::refusal(const AirliftDesc& desc, uint32_t playerId, HexState& state,
                                 const UnitIdMap& ids) const
{
    for (const AirliftMove& move : moves) {
        for (const auto& unit : state.units) {
            if (unit->position == move.destination)
                return "airlift card cancelled -- one or more destination hex are occupied";
        }
    }
    std::vector<std::shared_ptr<Unit>> units;
    for (const AirliftMove& move : moves) {
        auto unit = findUnit(state, ids, move.unitId);
        if (!unit)
            return "airlift card cancelled -- one or more units no longer exists";
        units.push_back(std::move(unit));
    }
    for (const auto& unit : units) {
        if (!desc.carries(unit->unitType))
            return "airlift card cancelled -- one or more units is not a valid type for this card";
    }
    std::set<int32_t> seenIds;
    for (const AirliftMove& move : moves) {
        if (!seenIds.insert(move.unitId).second)
            return "airlift card cancelled -- the same unit was airlifted more than once";
    }

    // Orders come from outside: what the order maker lets a player pick is checked here too, so a
    // crafted card cannot carry more units than the card allows, carry enemy units, or set units
    // down off the map, on terrain they cannot stand on or on one hex together.
    if (tooMany(moves.size(), desc.count))
        return "airlift card cancelled -- too many units for this card";
    for (const auto& unit : units) {
        if (!state.isFriendlyUnit(unit->id, playerId))
            return "airlift card cancelled -- only friendly units can be airlifted";
    }
    std::set<HexCoord> destinations;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (!destinations.insert(moves[i].destination).second)
            return "airlift card cancelled -- two units cannot be set down on one hex";
        if (!units[i]->canEnterHex(moves[i].destination))
            return "airlift card cancelled -- a unit cannot be set down on its destination hex";
    }
    return placementRefusal(desc, playerId, state, units);
}

std::string AirliftCard::placementRefusal(const AirliftDesc& desc, uint32_t playerId, HexState& state,
                                          const std::vector<std::shared_ptr<Unit>>& units) const
{
    const std::shared_ptr<HexMap> map = currentMap();
    if (moves.empty())
        return {};
    if (!map)
        return "airlift card cancelled -- a unit cannot be set down on its destination hex";
    // The order maker asks about each destination with the units picked before already set down
    // on theirs; so is it asked here. Those units stand there only for the question: their
    // positions are put back (their displays never hear of it).
    std::vector<std::pair<Unit*, HexCoord>> standing;
    std::vector<HexCoord> used;
    std::string refused;
    for (size_t i = 0; i < moves.size(); ++i) {
        std::string reason;
        if (!desc.placement.canPlace(*map, moves[i].destination, state, playerId, used, *units[i], reason)) {
            refused = "airlift card cancelled -- " + reason;
            break;
        }
        used.push_back(moves[i].destination);
        standing.emplace_back(units[i].get(), units[i]->position);
        units[i]->position = moves[i].destination;
    }
    for (auto it = standing.rbegin(); it != standing.rend(); ++it)
        it->first->position = it->second;
    return refused;
}

bool AirliftCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
                        uint32_t& seed)
{
    std::shared_ptr<AirliftDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result))
        return result;
    const std::string refused = refusal(*desc, playerId, state, ids);
    if (!refused.empty())
        return cancelTraced(events, playerId, refused);

    const PaymentTexts texts{"insufficient funds for airlift card", "airlift card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result))
        return result;
    if (moves.empty())
        return true;

    // Every destination was entered above, which needs the current map.
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    std::vector<HexCoord> blockers = state.getLosBlockers();
    const TurnContext context{0, seed, state.units, blockers, state.players, state.getTeams(), *map, kills, nullptr};
    for (const AirliftMove& move : moves) {
        const std::shared_ptr<Unit> unit = findUnit(state, ids, move.unitId);
        if (!unit)
            return false;
        // The unit keeps its target and movement mode; a pursuer plans its route anew.
        unit->clearPath();
        unit->moveTo(move.destination, context, true);
        if (desc->buff)
            unit->addBuff(desc->buff);
    }
    return true;
}

} // namespace vx

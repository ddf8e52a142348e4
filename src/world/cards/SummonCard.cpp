#include "world/cards/SummonCard.h"

#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PlaybackAddUnit.h"
#include "world/UnitIdMap.h"
#include "world/cards/SummonDesc.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(SummonCard)
VX_REGISTER_PERSISTABLE(SummonCard)

std::string SummonCard::refusal(const SummonDesc& desc, uint32_t playerId, HexState& state) const
{
    // Each entry places the descriptor unit of its index: a card of another length would name
    // units the descriptor does not have.
    if (hexes.size() != desc.units.size())
        return "summon card cancelled -- the card does not match its units";
    const std::string prefix = desc.cardName + " card cancelled: ";
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return prefix + "invalid terrain";
    // Orders come from outside: the one-hero rule of the order maker holds here too.
    const bool summonsHero = std::any_of(desc.units.begin(), desc.units.end(), [](const auto& u) { return u->hero; });
    if (summonsHero && std::any_of(state.units.begin(), state.units.end(), [&](const auto& u) {
            return u->playerId == playerId && (u->hero || u->carriesHero());
        }))
        return prefix + "you can only have one hero at a time";

    std::vector<HexCoord> accepted;
    for (size_t i = 0; i < hexes.size(); ++i) {
        const HexCoord& hex = hexes[i].destination;
        // The rules look only at units already in play; two of this card's units on one hex
        // would leave the second without a place.
        if (std::find(accepted.begin(), accepted.end(), hex) != accepted.end())
            return prefix + "hex is not empty";
        std::string reason;
        if (!desc.placement.canPlace(*map, hex, state, playerId, accepted, *desc.units[i], reason))
            return prefix + reason;
        accepted.push_back(hex);
    }
    return {};
}

void SummonCard::dropIds(UnitIdMap& ids) const
{
    for (const UnitSummon& summon : hexes)
        ids.cancelled.push_back(summon.unitId);
}

bool SummonCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                       uint32_t&)
{
    std::shared_ptr<SummonDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result)) {
        // Later orders for the never-made unit are ignored.
        if (result)
            dropIds(ids);
        return result;
    }
    // A broken descriptor fails the card before anything changes.
    if (std::any_of(desc->units.begin(), desc->units.end(), [](const auto& u) { return !u; })) {
        Trace::print("error creating summoned unit");
        return false;
    }
    const std::string refused = refusal(*desc, playerId, state);
    if (!refused.empty()) {
        dropIds(ids);
        return cancelTraced(events, playerId, refused);
    }

    const PaymentTexts texts{"insufficient funds for summon card", "summon card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result)) {
        if (result)
            dropIds(ids);
        return result;
    }

    for (size_t i = 0; i < hexes.size(); ++i) {
        const std::shared_ptr<Unit> unit = cloneUnit(*desc->units[i]);
        if (!unit) {
            Trace::print("error creating summoned unit");
            return false;
        }
        if (desc->transitory) {
            unit->transitory = true;
            unit->timeToLive = desc->timeToLive;
        }
        unit->resetState();
        unit->setOwner(playerId);
        unit->id = state.nextId++;
        if (!state.insertUnit(hexes[i].destination, 3, unit))
            return false;
        ids.replacements.emplace_back(hexes[i].unitId, unit->id);
        events.push_back(std::make_shared<PlaybackAddUnit>(0, cloneUnit(*unit)));
        Trace::printChannels(TraceChannel::GameRules, "summon card[%s] %s placing unit %d (%s)", cardCode.c_str(),
                             desc->cardName.c_str(), unit->id, unit->name.c_str());
    }
    return true;
}

} // namespace vx

#include "world/cards/TrainingCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/UnitIdMap.h"
#include "world/cards/TrainingDesc.h"


namespace vx {

VX_DEFINE_PERSISTABLE(TrainingCard)
VX_REGISTER_PERSISTABLE(TrainingCard)

std::string TrainingCard::refusal(const TrainingDesc& desc, const HexState& state, const UnitIdMap& ids) const
{
    // Orders come from outside: the number of units and their types, which the order maker
    // enforces, are checked here too, so a crafted card trains no more than it allows.
    if (tooMany(unitIds.size(), desc.count))
        return "training card cancelled -- too many units for this card";
    for (uint32_t seenId : unitIds) {
        const std::shared_ptr<Unit> unit = findUnit(state, ids, static_cast<int32_t>(seenId));
        if (!unit)
            return "training card cancelled -- the unit specified no longer exists";
        if (!pickable(desc, unit->unitType))
            return "training card cancelled -- the card cannot be played on this type of unit";
    }
    return {};
}

bool TrainingCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                         uint32_t&)
{
    std::shared_ptr<TrainingDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result))
        return result;
    const std::string refused = refusal(*desc, state, ids);
    if (!refused.empty())
        return cancelTraced(events, playerId, refused);

    const PaymentTexts texts{"insufficient funds for training card", "training card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result))
        return result;

    for (uint32_t seenId : unitIds) {
        const std::shared_ptr<Unit> unit = findUnit(state, ids, static_cast<int32_t>(seenId));
        if (!unit)
            continue;
        // One kill at a time: each may reach a promotion threshold on its way.
        for (int32_t k = 0; k < desc->kills; ++k) {
            ++unit->kills;
            int32_t healed = 0;
            unit->checkPromotion(healed);
        }
        Trace::printChannels(TraceChannel::GameRules, "training card[%s] %s unit %d now has %d kills",
                             cardCode.c_str(), desc->cardName.c_str(), unit->id, unit->kills);
    }
    return true;
}

} // namespace vx

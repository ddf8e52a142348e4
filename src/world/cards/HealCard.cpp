/*
 * Plays a card that heals units and may add a buff to each. Existence, count and unit type are
 * checked for the whole list before payment, so one bad target cancels the card with nobody
 * healed. After payment healUnit handles the units in the order picked, and its first false answer
 * ends the loop.
 */
#include "world/cards/HealCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/UnitIdMap.h"
#include "world/cards/HealDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HealCard)
VX_REGISTER_PERSISTABLE(HealCard)

bool HealCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                     uint32_t&)
{
    std::shared_ptr<HealDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result))
        return result;
    for (uint32_t seenId : unitIds) {
        if (!findUnit(state, ids, static_cast<int32_t>(seenId)))
            return cancelTraced(events, playerId, "heal card cancelled -- the unit specified no longer exists");
    }
    // Orders come from outside: what the order maker lets a player pick is checked here too.
    if (tooMany(unitIds.size(), desc->count))
        return cancelTraced(events, playerId, "heal card cancelled -- too many units for this card");
    // findUnit's result is dereferenced without a test because the first loop found every id and
    // nothing has changed the state since; keep this loop after that one.
    for (uint32_t seenId : unitIds) {
        if (!pickable(*desc, findUnit(state, ids, static_cast<int32_t>(seenId))->unitType))
            return cancelTraced(events, playerId, "heal card cancelled -- one or more units is not a valid type for this card");
    }

    const PaymentTexts texts{"insufficient funds for heal card", "heal card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result))
        return result;

    // Stopping early does not cancel the card: the payment stands and apply answers true.
    for (uint32_t seenId : unitIds) {
        if (!healUnit(ids.resolve(static_cast<int32_t>(seenId)), state, *desc))
            break;
    }
    return true;
}

bool HealCard::healUnit(int32_t unitId, HexState& state, const HealDesc& desc) const
{
    std::shared_ptr<Unit> unit;
    if (!state.findUnit(unitId, unit))
        return false;
    int32_t amount = desc.amountFor(unit->hitpoints);
    // Caps the heal at the missing hit points: with 90 of 100 left and an amount of 29, 119
    // exceeds 100 and the amount becomes 10. The sum is 64-bit so that a large amount cannot
    // overflow it.
    if (int64_t{unit->remainingHp} + amount > unit->hitpoints)
        amount = static_cast<int32_t>(int64_t{unit->hitpoints} - unit->remainingHp);
    Trace::printChannels(TraceChannel::GameRules, "heal card[%s] %s %dhp on unit %d", cardCode.c_str(),
                         desc.cardName.c_str(), amount, unit->id);
    unit->heal(amount);
    if (!desc.buff)
        return true;
    // Tested after healing, so a refused buff leaves the hit points restored.
    if (!unit->canAddBuff(*desc.buff)) {
        Trace::print("buff not allowed");
        return false;
    }
    Trace::printChannels(TraceChannel::GameRules, "heal card[%s] %s placing buff %s on unit %d", cardCode.c_str(),
                         desc.cardName.c_str(), desc.buff->text().c_str(), unit->id);
    unit->addBuff(desc.buff);
    return true;
}

} // namespace vx

/*
 * Applies a buff card in three stages: it checks every named unit, takes the payment, then hands
 * out the buffs. No buff is given before all checks and the payment have passed, so a cancelled
 * card leaves no unit half served. The order of the checks matters, because it decides which
 * cancel message is sent when several rules are broken.
 */
#include "world/cards/BuffCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/cards/BuffDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(BuffCard)
VX_REGISTER_PERSISTABLE(BuffCard)

bool BuffCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                     uint32_t&)
{
    std::shared_ptr<BuffDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result))
        return result;

    // Every unit is checked before anything is paid: one refused unit cancels the whole card.
    for (uint32_t seenId : units) {
        const std::shared_ptr<Unit> unit = findUnit(state, ids, static_cast<int32_t>(seenId));
        if (!unit)
            return cancel(events, playerId, "buff card cancelled -- unit no longer exists to receive buff");
        bool refused = false;
        for (const auto& buff : desc->buffs) {
            // Null entries are passed over here, so they do not cancel the card.
            if (buff && !unit->canAddBuff(*buff)) {
                cancel(events, playerId, desc->cardName + " card cancelled -- unable to apply buff to unit");
                refused = true;
                break;
            }
        }
        // A refused buff is followed by the owner and mark checks of the same unit, whose message
        // then ends the card.
        if (!desc->enemy && !state.isFriendlyUnit(unit->id, playerId))
            return cancel(events, playerId, "buff card cancelled -- can only be applied to friendly units");
        if (!desc->marked && unit->buffs.isMarked())
            return cancel(events, playerId, "buff card cancelled -- cannot be applied to marked units");
        // The cancel message for the refused buff was already sent in the loop above, so the card
        // ends here without another.
        if (refused)
            return true;
    }

    // Orders come from outside: what the order maker lets a player pick is checked here too.
    if (tooMany(units.size(), desc->count))
        return cancel(events, playerId, "buff card cancelled -- too many units for this card");
    for (uint32_t seenId : units) {
        // Used without a null check because the first loop has already turned away every id that
        // finds no unit.
        const std::shared_ptr<Unit> unit = findUnit(state, ids, static_cast<int32_t>(seenId));
        if (!pickable(*desc, unit->unitType))
            return cancel(events, playerId, "buff card cancelled -- one or more units is not a valid type for this card");
        if (unit->hero && !desc->heroUnits)
            return cancel(events, playerId, "buff card cancelled -- cannot be applied to a hero");
    }

    const PaymentTexts texts{"insufficient funds for buff card", "buff card cancelled -- insufficient funds"};
    // Comes after every check, so a card cancelled by one of them is not charged.
    if (!pay(playerId, state, desc->cost, texts, events, result))
        return result;

    for (uint32_t seenId : units) {
        const std::shared_ptr<Unit> unit = findUnit(state, ids, static_cast<int32_t>(seenId));
        if (!unit) {
            Trace::print("unit not found for buff unit card");
            return true;
        }
        for (const auto& buff : desc->buffs) {
            // addBuff gets a clone and not the descriptor's own object, which would otherwise be
            // shared by all units on the card.
            std::shared_ptr<UnitBuff> copy = buff ? buff->cloneBuff() : nullptr;
            if (!copy) {
                Trace::print("unable to create buff %s", buff ? buff->getClassName() : "");
                // A null or uncloneable buff is dropped alone: the unit still receives the
                // remaining ones, and the payment stands.
                continue;
            }
            unit->addBuff(copy);
        }
    }
    return true;
}

} // namespace vx

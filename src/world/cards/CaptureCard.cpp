/*
 * Plays a card that hands units over to its player. The path is restore the descriptor, check each
 * named unit and the count, pay, then change owners through captureUnit, so a cancelled card
 * leaves ownership as it was. The ids in the order are the player's view and pass through the
 * UnitIdMap before the state is searched.
 */
#include "world/cards/CaptureCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/UnitIdMap.h"
#include "world/cards/CaptureDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CaptureCard)
VX_REGISTER_PERSISTABLE(CaptureCard)

bool CaptureCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                        uint32_t&)
{
    std::shared_ptr<CaptureDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result))
        return result;

    // One unsuitable unit cancels the whole card; ownership changes only in the second loop, after
    // payment.
    for (uint32_t seenId : unitIds) {
        const std::shared_ptr<Unit> unit = findUnit(state, ids, static_cast<int32_t>(seenId));
        const char* reason = nullptr;
        if (!unit)
            reason = "unit no longer exists";
        else if (!desc->mercenary || !unit->transitory || unit->hero)
            reason = "can't apply to unit";
        else if (unit->playerId == playerId)
            reason = "already owned by player";
        if (reason)
            return cancelTraced(events, playerId, desc->cardName + "card cancelled " + reason);
    }

    // Orders come from outside: no more units than the card allows.
    if (tooMany(unitIds.size(), desc->count))
        return cancelTraced(events, playerId, desc->cardName + "card cancelled too many units");

    const PaymentTexts texts{"", "capture card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result))
        return result;

    // The card is already paid for, so a failed capture ends the loop but apply still answers
    // true.
    for (uint32_t seenId : unitIds) {
        if (!captureUnit(state, *desc, playerId, ids.resolve(static_cast<int32_t>(seenId))))
            break;
    }
    return true;
}

bool CaptureCard::captureUnit(HexState& state, const CaptureDesc& desc, uint32_t newOwner, int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (!state.findUnit(unitId, unit))
        return false;
    // Traced before setOwner, while playerId still holds the previous owner.
    Trace::printChannels(TraceChannel::GameRules, "capture card[%s] on unit %d ownership change from %d to %d",
                         desc.cardName.c_str(), unit->id, static_cast<int32_t>(unit->playerId),
                         static_cast<int32_t>(newOwner));
    // The unit keeps its orders, hit points, buffs and its time to live.
    unit->setOwner(newOwner);
    return true;
}

} // namespace vx

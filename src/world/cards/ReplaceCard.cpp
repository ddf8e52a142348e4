/*
 * Swaps one unit on the map for a fresh clone of the descriptor's prototype. The clone is made
 * first because refusal tests it against the hex; only after payment does it get its owner and id
 * and enter the state through UnitSwap. The UnitIdMap then either links newUnitId to the real id
 * or, for a cancelled card, lists it as cancelled, and playback receives a removal followed by an
 * addition.
 */
#include "world/cards/ReplaceCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/UnitIdMap.h"
#include "world/cards/ReplaceDesc.h"
#include "world/cards/UnitSwap.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ReplaceCard)
VX_REGISTER_PERSISTABLE(ReplaceCard)

std::string ReplaceCard::refusal(const ReplaceDesc& desc, uint32_t playerId, const HexState& state,
                                 const std::shared_ptr<Unit>& old, const Unit& replacement)
{
    // Must stay the first check, since the ones below dereference the unit.
    if (!old)
        return "replace card cancelled -- the unit specified no longer exists";
    if (!state.isFriendlyUnit(old->id, playerId))
        return "replace card cancelled -- can only be applied to friendly units";
    // Orders come from outside: the unit types the order maker lets a player pick are checked
    // here too, so a crafted card cannot replace a building or a unit the card does not allow.
    if (!pickable(desc, old->unitType))
        return "replace card cancelled -- the card cannot be played on this type of unit";
    if (!replacement.canEnterHex(old->position))
        return "replace card cancelled -- unit cannot enter hex terrain";
    // The old unit still stands on this hex, so its id goes along with the query.
    if (!state.canInsertUnit(old->position, replacement, old->id))
        return "replace card cancelled -- another unit stands on the hex";
    return {};
}

bool ReplaceCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                        uint32_t&)
{
    std::shared_ptr<ReplaceDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result)) {
        // Later orders for the never-made unit are ignored.
        if (result)
            ids.cancelled.push_back(static_cast<int32_t>(newUnitId));
        return result;
    }
    // A broken descriptor fails the card before anything changes.
    const std::shared_ptr<Unit> replacement = desc->unit ? cloneUnit(*desc->unit) : nullptr;
    // Null when the descriptor has no unit or the clone failed. This answers false instead of
    // cancelling, and neither gold nor card has been taken yet.
    if (!replacement) {
        Trace::print("error creating replacement unit");
        return false;
    }

    // May be null, which refusal turns into a cancel message. The shared pointer also keeps the
    // old unit readable after the swap, for the event and the trace below.
    const std::shared_ptr<Unit> old = findUnit(state, ids, static_cast<int32_t>(oldUnitId));
    const std::string refused = refusal(*desc, playerId, state, old, *replacement);
    if (!refused.empty()) {
        // Later orders for the never-made unit are ignored.
        ids.cancelled.push_back(static_cast<int32_t>(newUnitId));
        return cancelTraced(events, playerId, refused);
    }

    const PaymentTexts texts{"insufficient funds for replace card", "replace card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result)) {
        // A true result means only this card was cancelled and later orders still run; on false
        // they stop, so the id need not be listed.
        if (result)
            ids.cancelled.push_back(static_cast<int32_t>(newUnitId));
        return result;
    }

    replacement->resetState();
    replacement->setOwner(playerId);
    // The id is drawn only after payment, so a cancelled card uses none up. With nextId at 42 the
    // unit becomes 42 and nextId 43.
    replacement->id = state.nextId++;
    if (!UnitSwap::swap(state, old, replacement)) {
        Trace::print("error inserting replacement unit unit");
        return false;
    }
    // Links the player's id to the real one: if newUnitId is 7 and the unit became 42, a later
    // order naming 7 resolves to 42.
    ids.replacements.emplace_back(static_cast<int32_t>(newUnitId), replacement->id);
    events.push_back(std::make_shared<PlaybackRemoveUnit>(0, old->id));
    // The event carries its own clone, not the live unit that later orders may still change.
    events.push_back(std::make_shared<PlaybackAddUnit>(0, cloneUnit(*replacement)));
    Trace::printChannels(TraceChannel::GameRules, "replace card[%s] %s replacing unit %d with unit %d (%s)",
                         cardCode.c_str(), desc->cardName.c_str(), old->id, replacement->id,
                         replacement->name.c_str());
    return true;
}

} // namespace vx

/*
 * Plays a card that exchanges one unit for a copy of the card's prototype. Starting charges the
 * card, one accepted unit completes the input, and the swap is made in the edit state right away,
 * before the order exists. Both unit objects are kept, so cancel and redo swap the same two back
 * and forth, and the order needs just their ids.
 */
#include "app/game/ReplaceMaker.h"

#include "app/game/CardTargets.h"
#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/cards/ReplaceCard.h"
#include "world/cards/UnitSwap.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ReplaceMaker)
VX_REGISTER_PERSISTABLE(ReplaceMaker)

bool ReplaceMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    // The base start goes first because charge looks the player up in the edit state it stores. A
    // missing descriptor refuses before any gold is taken.
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("replace", desc->cost);
}

bool ReplaceMaker::nextInput(int32_t& kind, std::string& promptOut)
{
    if (complete)
        return false;
    kind = UnitInput;
    promptOut = prompt;
    return true;
}

std::shared_ptr<Unit> ReplaceMaker::makeReplacement() const
{
    // Cloned each time, so setting owner, state and id on the result leaves the prototype as it
    // was for the next call.
    return desc->unit ? cloneUnit(*desc->unit) : nullptr;
}

bool ReplaceMaker::validateUnit(int32_t unitId, std::string& error)
{
    // A unit that is not there is named as such, not as somebody else's.
    const std::shared_ptr<Unit> unit = CardTargets::find(*editState, unitId, error);
    if (!unit)
        return false;
    if (!CardTargets::friendly(*editState, unitId, localPlayerId(), desc->cardName, error))
        return false;
    // An empty text means that the unit's type is accepted.
    error = CardUnitTypes::of(*desc).refusal(unit->unitType, true, true);
    if (!error.empty())
        return false;
    const std::shared_ptr<Unit> replacement = makeReplacement();
    if (!replacement) {
        error = "invalid replacement unit";
        return false;
    }
    if (!replacement->canEnterHex(unit->position)) {
        error = "invalid terrain for unit";
        return false;
    }
    return true;
}

bool ReplaceMaker::addUnit(int32_t unitId)
{
    std::shared_ptr<Unit> old;
    if (!editState->findUnit(unitId, old)) {
        Trace::print("unit not found to replace");
        return false;
    }
    // Everything that can be known is checked before the old unit leaves.
    const std::shared_ptr<Unit> replacement = makeReplacement();
    if (!replacement) {
        Trace::print("new unit not available for replace");
        return false;
    }
    replacement->setOwner(localPlayerId());
    replacement->resetState();
    // The old unit still stands on this hex, so its id goes along with the question. The owner is
    // set beforehand, so the check sees the newcomer as it will enter play.
    if (!editState->canInsertUnit(old->position, *replacement, old->id)) {
        Trace::print("failed inserting unit for replace");
        return false;
    }
    // The id is drawn after the checks, so a refusal uses none up. With nextId at 41 the newcomer
    // gets 41 and the counter moves to 42; a failed swap sets it back to 41.
    replacement->id = editState->nextId++;
    if (!UnitSwap::swap(*editState, old, replacement)) {
        // The old unit is back on its hex; the id was never seen by anybody.
        --editState->nextId;
        Trace::print("failed inserting unit for replace");
        return false;
    }
    oldUnit = old;
    newUnit = replacement;
    complete = true;
    return true;
}

bool ReplaceMaker::makeOrder(std::shared_ptr<Order>& order)
{
    auto card = std::make_shared<ReplaceCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    card->oldUnitId = oldUnit ? static_cast<uint32_t>(oldUnit->id) : 0;
    card->newUnitId = newUnit ? static_cast<uint32_t>(newUnit->id) : 0;
    order = std::move(card);
    return true;
}

void ReplaceMaker::cancel()
{
    // Refunded before the test of complete, since the card was paid for in start even if no unit
    // was chosen.
    refund("replace", desc->cost);
    if (!complete)
        return;
    std::shared_ptr<Unit> inPlay;
    // Compares the objects as well as the id: if another object now holds that id, the exchange is
    // not the one made here and is left alone.
    if (!editState->findUnit(newUnit->id, inPlay) || inPlay != newUnit)
        return;
    // Read before the swap, because putting the unit back in play can change the flag.
    const bool wasBlind = oldUnit->blind;
    // Back in play, the old unit sees as it saw before it left.
    if (UnitSwap::swap(*editState, newUnit, oldUnit))
        oldUnit->blind = wasBlind;
}

void ReplaceMaker::redo()
{
    chargeAgain(desc->cost);
    refreshHud();
    if (!complete)
        return;
    std::shared_ptr<Unit> inPlay;
    if (!editState->findUnit(oldUnit->id, inPlay) || inPlay != oldUnit)
        return;
    // The newcomer comes back without orders it may have been given before the cancel.
    if (UnitSwap::swap(*editState, oldUnit, newUnit))
        newUnit->clearOrders();
}

} // namespace vx

/*
 * Plays a healing card on the edit state: the cost is charged at the start, then units are taken
 * one at a time and healed at once, until the card's count is reached. Each unit's real gain is
 * kept in healed, which feeds the order, lets cancel undo the effect and lets redo repeat it. A
 * unit must pass validateUnit before addUnit, which does not check for repeats or buff conflicts
 * itself.
 */
#include "app/game/HealMaker.h"

#include "app/game/CardTargets.h"
#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/cards/HealCard.h"

#include <algorithm>
#include <cstdio>

namespace vx {

VX_DEFINE_PERSISTABLE(HealMaker)
VX_REGISTER_PERSISTABLE(HealMaker)

bool HealMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    // A missing desc stops here, before the charge; the other methods use desc without checking
    // it.
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("heal", desc->cost);
}

bool HealMaker::nextInput(int32_t& kind, std::string& promptOut)
{
    if (complete)
        return false;
    kind = UnitInput;
    promptOut = countedPrompt(prompt, healed.size() + 1, desc->count);
    return true;
}

bool HealMaker::validateUnit(int32_t unitId, std::string& error)
{
    const std::shared_ptr<Unit> unit = CardTargets::find(*editState, unitId, error);
    if (!unit)
        return false;
    // An empty text means the unit's type is accepted.
    error = CardUnitTypes::of(*desc).refusal(unit->unitType);
    if (!error.empty())
        return false;
    if (std::any_of(healed.begin(), healed.end(), [unitId](const Entry& e) { return e.unitId == unitId; })) {
        error = "unit has already been selected to receive a heal from this card";
        return false;
    }
    if (desc->buff && !unit->canAddBuff(*desc->buff)) {
        error = "buff of this type already exists on this unit";
        return false;
    }
    return true;
}

bool HealMaker::addUnit(int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (!editState->findUnit(unitId, unit))
        return false;
    int32_t amount = desc->amountFor(unit->hitpoints);
    // Caps the heal at full health: with 80 of 100 hit points and an amount of 30, 110 exceeds
    // 100, so 20 is left. The sum is 64-bit so that it cannot overflow.
    if (int64_t{unit->remainingHp} + amount > unit->hitpoints)
        amount = static_cast<int32_t>(int64_t{unit->hitpoints} - unit->remainingHp);
    // What the unit really gained: a card that heals fully (-1) gains the missing hit points, and
    // cancel must take back exactly that.
    amount = unit->heal(amount);
    if (desc->buff)
        unit->addBuff(desc->buff);
    healed.push_back({unitId, amount});
    complete = static_cast<int64_t>(healed.size()) >= desc->count;
    return true;
}

bool HealMaker::makeOrder(std::shared_ptr<Order>& order)
{
    auto card = std::make_shared<HealCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    // Only the unit ids go into the order, in the sequence they were picked, not the amounts
    // healed.
    for (const Entry& entry : healed)
        card->unitIds.push_back(static_cast<uint32_t>(entry.unitId));
    order = std::move(card);
    return true;
}

void HealMaker::cancel()
{
    refund("heal", desc->cost);
    // Undoes addUnit's steps in reverse, buff first, then hit points. The entries stay in healed
    // because redo needs them, and a unit no longer found is skipped.
    for (const Entry& entry : healed) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry.unitId, unit))
            continue;
        if (desc->buff)
            unit->removeBuff(desc->buff);
        unit->applyDamage(entry.amount);
    }
}

void HealMaker::redo()
{
    chargeAgain(desc->cost);
    for (const Entry& entry : healed) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry.unitId, unit))
            continue;
        if (desc->buff)
            unit->addBuff(desc->buff);
        unit->heal(entry.amount);
    }
    refreshHud();
}

} // namespace vx

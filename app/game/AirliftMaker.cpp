/*
 * Turns the player's picks for a card into unit moves shown at once in the edit state, and into
 * one order that lists them. Input alternates: a unit goes through validateUnit and addUnit, then
 * a hex through validateHex and addHex, which moves the unit and appends an Entry, until
 * desc->count entries exist. unitChosen tells which of the two steps is next. An Entry keeps what
 * the unit had before its jump, so that cancel can put it back and redo can repeat the jump
 * without asking again.
 */
#include "app/game/AirliftMaker.h"

#include "brask/Assert.h"
#include "world/HexMap.h"
#include "world/HexRegion.h"
#include "world/HexState.h"
#include "world/TurnContext.h"
#include "world/cards/AirliftCard.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(AirliftMaker)
VX_REGISTER_PERSISTABLE(AirliftMaker)

bool AirliftMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("airlift", desc->cost);
}

bool AirliftMaker::nextInput(int32_t& kind, std::string& prompt)
{
    if (complete || !desc)
        return false;
    kind = unitChosen ? HexInput : UnitInput;
    // An entry is added only when its hex is given, so the unit and its hex are asked for under
    // the same number: with one entry stored and a count of 3, both prompts are made for number 2
    // of 3.
    prompt = countedPrompt(unitChosen ? hexPrompt : unitPrompt, entries.size() + 1, desc->count);
    return true;
}

bool AirliftMaker::getAllowedHexes(HexRegion& region)
{
    return allowedHexesOfMap(region);
}

bool AirliftMaker::validateUnit(int32_t unitId, std::string& error)
{
    if (!editState || !desc)
        return false;
    if (!editState->isFriendlyUnit(unitId, localPlayerId())) {
        error = "only friendly units can be airlifted";
        return false;
    }
    std::shared_ptr<Unit> unit;
    if (!editState->findUnit(unitId, unit)) {
        error = "invalid unit";
        return false;
    }
    // The descriptor has a flag for each of the three kinds that can be carried; buildings are
    // refused whatever it says.
    switch (unit->unitType) {
    case UnitType::Ground:
        if (!desc->ground) {
            error = "cannot be used on ground units";
            return false;
        }
        break;
    case UnitType::Air:
        if (!desc->air) {
            error = "cannot be used on air units";
            return false;
        }
        break;
    case UnitType::Infantry:
        if (!desc->infantry) {
            error = "cannot be used on infantry units";
            return false;
        }
        break;
    case UnitType::Building:
        error = "cannot be used on buildings";
        return false;
    default:
        // A kind the rules do not know: the card would be refused for it.
        error = "invalid unit";
        return false;
    }
    if (!unit->canMove()) {
        error = "unit is immobilized";
        return false;
    }
    // One entry per unit: a second one would take the first destination as its origin, and cancel,
    // which goes through the entries from first to last, would leave the unit there instead of on
    // its real starting hex.
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.unitId == unitId; })) {
        error = "unit is already being airlifted";
        return false;
    }
    return true;
}

bool AirliftMaker::addUnit(int32_t unitId)
{
    // Only remembers the choice. The edit state is untouched until addHex, so a cancel between the
    // two steps has nothing to undo for this unit.
    chosenUnitId = unitId;
    unitChosen = true;
    return true;
}

bool AirliftMaker::validateHex(const HexCoord& hex, std::string& error)
{
    std::shared_ptr<Unit> unit;
    if (!editState || !desc || !map || !unitChosen || !editState->findUnit(chosenUnitId, unit)) {
        ASSERT(false, "unable to validate hex without unit");
        return false;
    }
    std::vector<HexCoord> destinations;
    for (const Entry& entry : entries) {
        // A unit carried by this card still stands on its old hex when the turn starts: the
        // order would be refused for a destination there.
        if (entry.origin == hex) {
            error = "hex is not empty";
            return false;
        }
        destinations.push_back(entry.destination);
    }
    return desc->placement.canPlace(*map, hex, *editState, localPlayerId(), destinations, *unit, error);
}

bool AirliftMaker::addHex(const HexCoord& hex)
{
    std::shared_ptr<Unit> unit;
    if (!editState || !desc || !unitChosen || !editState->findUnit(chosenUnitId, unit))
        return false;
    // The snapshot has to be taken before updatePosition and clearOrders below, which replace the
    // position and orders that cancel needs.
    Entry entry;
    entry.unitId = unit->id;
    entry.origin = unit->position;
    entry.destination = hex;
    entry.orders = unit->getOrders();
    entry.lastKnownPosition = unit->lastKnownPosition;
    if (desc->buff) {
        // The descriptor's own buff object, as the turn gives it.
        unit->addBuff(desc->buff);
        entry.buff = desc->buff;
    }
    entries.push_back(entry);
    // Makes nextInput ask for a unit again, and validateHex refuse hexes until one is chosen.
    unitChosen = false;
    unit->updatePosition(hex, true);
    unit->clearOrders();
    // With a count of 2, the second entry brings the size to 2 and ends the input.
    if (static_cast<int32_t>(entries.size()) >= desc->count)
        complete = true;
    return true;
}

bool AirliftMaker::makeOrder(std::shared_ptr<Order>& out)
{
    auto card = std::make_shared<AirliftCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    // The order carries unit ids and destinations only; origins, old orders and buffs stay here
    // for cancel and redo.
    for (const Entry& entry : entries)
        card->moves.emplace_back(entry.unitId, entry.destination);
    out = std::move(card);
    return true;
}

void AirliftMaker::cancel()
{
    if (!editState || !desc)
        return;
    // The cost belongs to the card, not to each unit: it is given back once, even when no unit was
    // moved yet.
    refund("airlift", desc->cost);
    for (const Entry& entry : entries) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry.unitId, unit))
            continue;
        // Empty when the card gives no buff; otherwise the same object that addHex put on the
        // unit.
        if (entry.buff)
            unit->removeBuff(entry.buff);
        // The position goes back before the orders, because restoreOrders may start a pursuit,
        // which depends on what is in sight from the origin.
        unit->setPosition(entry.origin);
        restoreOrders(*unit, entry);
        unit->clearPursuitCache();
    }
}

void AirliftMaker::redo()
{
    if (!editState || !desc)
        return;
    chargeAgain(desc->cost);
    refreshHud();
    // Repeats the stored moves without validating them again. The entries are left as they are, so
    // cancel and redo can follow each other repeatedly.
    for (const Entry& entry : entries) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry.unitId, unit))
            continue;
        unit->setPosition(entry.destination);
        unit->clearOrders();
        if (entry.buff)
            unit->addBuff(entry.buff);
    }
}

void AirliftMaker::restoreOrders(Unit& unit, const Entry& entry)
{
    const UnitOrders& orders = entry.orders;
    // A pursuit has no path to give back and is rebuilt below. PathTarget gets its path and then
    // its priority target; the other modes get their path alone.
    if (orders.movement != MovementMode::Pursuit)
        unit.setPath(orders.path, *map);
    if (orders.movement == MovementMode::PathTarget)
        unit.setPriorityTarget(orders.target, editState->units);
    if (orders.movement != MovementMode::Pursuit)
        return;
    // Sight as the edit state has it: the pursuit was set while the target was in sight from
    // this very hex.
    uint32_t seed = editState->random;
    std::vector<HexCoord> blockers = editState->getLosBlockers();
    std::vector<KillRecord> kills;
    // The random value and the kill list are locals, so whatever is done to them through the
    // context does not reach editState->random.
    const TurnContext context{0, seed, editState->units, blockers, editState->players, editState->getTeams(), *map,
                              kills, nullptr};
    if (unit.pursue(editState->units, orders.target, context))
        return;
    // Out of sight meanwhile (a unit of this card that saw it went back first): the pursuit is
    // given back as it was, aimed at where the target was last seen.
    unit.target = orders.target;
    unit.movement = MovementMode::Pursuit;
    unit.lastKnownPosition = entry.lastKnownPosition;
    unit.getDisplay()->setOrders(MovementMode::Pursuit, entry.lastKnownPosition);
    unit.getDisplay()->showOrderMarker(MovementMode::Pursuit);
}

} // namespace vx

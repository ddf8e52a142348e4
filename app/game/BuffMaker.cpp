/*
 * Plays a card that puts buffs on units, with the effect shown at once in the edit state. Each
 * chosen unit gets fresh clones of the descriptor's buffs, and each clone becomes one entry, so
 * the number of units is worked out from the number of entries. validateUnit holds the card's
 * rules and changes nothing; addUnit does the change. cancel and redo take the stored clones off
 * and put them back, and makeOrder reduces the entries to unit ids.
 */
#include "app/game/BuffMaker.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/ServerErrorLog.h"
#include "world/cards/BuffCard.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(BuffMaker)
VX_REGISTER_PERSISTABLE(BuffMaker)

bool BuffMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("buff", desc->cost);
}

int32_t BuffMaker::unitsChosen() const
{
    // An empty buff list counts as no units, which also keeps the division below from dividing by
    // zero.
    if (!desc || desc->buffs.empty())
        return 0;
    // With 2 buffs on the card, 6 entries mean 3 units.
    return static_cast<int32_t>(entries.size() / desc->buffs.size());
}

bool BuffMaker::nextInput(int32_t& kind, std::string& text)
{
    if (complete || !desc)
        return false;
    kind = UnitInput;
    // The number is that of the unit being asked for: with 2 units chosen, the prompt is made for
    // number 3.
    text = countedPrompt(prompt, static_cast<size_t>(unitsChosen()) + 1, desc->count);
    return true;
}

bool BuffMaker::validateUnit(int32_t unitId, std::string& error)
{
    if (!editState || !desc)
        return false;
    // Sets the text and gives back false, so each rule below is a single return. The rules run in
    // order and the first that fails supplies the text.
    const auto refuse = [&](std::string text) {
        error = std::move(text);
        return false;
    };
    std::shared_ptr<Unit> unit;
    if (!editState->findUnit(unitId, unit))
        return refuse("invalid unit");
    if (unit->hero && !desc->heroUnits)
        return refuse("cannot be applied to a hero");
    if (!desc->enemy && !editState->isFriendlyUnit(unitId, localPlayerId()))
        return refuse(desc->cardName + " can only be applied to friendly units");
    switch (unit->unitType) {
    case UnitType::Ground:
        if (!desc->ground)
            return refuse("cannot be applied to ground units");
        break;
    case UnitType::Air:
        if (!desc->air)
            return refuse("cannot be applied to air units");
        break;
    case UnitType::Infantry:
        if (!desc->infantry)
            return refuse("cannot be applied to infantry");
        break;
    case UnitType::Building:
        if (!desc->buildings)
            return refuse("cannot be applied to buildings");
        break;
    default:
        return refuse("unknown unit type");
    }
    if (unit->buffs.isMarked() && !desc->marked)
        return refuse("cannot be applied to marked units");
    // One buff that the unit cannot take refuses the unit, even if the others would fit.
    for (const auto& buff : desc->buffs) {
        if (buff && !unit->canAddBuff(*buff))
            return refuse("a buff of this type already exists on this unit");
    }
    return true;
}

bool BuffMaker::addUnit(int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (complete || !editState || !desc || !editState->findUnit(unitId, unit))
        return false;
    for (const auto& buff : desc->buffs) {
        std::unique_ptr<Persistable> copy = buff ? buff->clone() : nullptr;
        // clone gives a Persistable, so the cast checks that it really is a unit buff. A null buff
        // gives a null result too and ends in the same error.
        auto* const typed = dynamic_cast<UnitBuff*>(copy.get());
        if (!typed) {
            Trace::print("null buff");
            logServerError(__FILE__, __LINE__, "buff is null");
            return false;
        }
        // Ownership moves to the shared_ptr only once the cast has succeeded; without the release,
        // both pointers would delete the buff.
        copy.release();
        std::shared_ptr<UnitBuff> clone(typed);
        unit->addBuff(clone);
        clone->pending = true;
        entries.push_back({unitId, clone});
    }
    if (unitsChosen() >= desc->count)
        complete = true;
    // With an empty buff list nothing was put on the unit, so it is reported as not added.
    return !desc->buffs.empty();
}

bool BuffMaker::makeOrder(std::shared_ptr<Order>& out)
{
    auto card = std::make_shared<BuffCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    for (const Entry& entry : entries) {
        const auto id = static_cast<uint32_t>(entry.unitId);
        // A unit has one entry per buff but is named once in the order: entries for units 7, 7, 9,
        // 9 give 7, 9, in the order they were chosen.
        if (std::find(card->units.begin(), card->units.end(), id) == card->units.end())
            card->units.push_back(id);
    }
    out = std::move(card);
    return true;
}

void BuffMaker::cancel()
{
    if (!editState || !desc)
        return;
    // Refunded once for the card, however many units have its buffs.
    refund("buff", desc->cost);
    for (const Entry& entry : entries) {
        std::shared_ptr<Unit> unit;
        // A unit no longer in the edit state is skipped and the others still lose their buffs.
        if (editState->findUnit(entry.unitId, unit))
            unit->removeBuff(entry.buff);
    }
}

void BuffMaker::redo()
{
    if (!editState || !desc)
        return;
    chargeAgain(desc->cost);
    refreshHud();
    // Puts the stored clones back instead of making new ones, so a later cancel removes the very
    // buffs the entries name.
    for (const Entry& entry : entries) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry.unitId, unit))
            continue;
        unit->addBuff(entry.buff);
        entry.buff->pending = true;
    }
}

} // namespace vx

/*
 * Builds a CaptureCard order from picked units while showing the capture at once in editState.
 * start charges the cost; then nextInput asks for a unit, validateUnit judges it and addUnit
 * records it, until desc->count entries set complete. Each entry keeps the owner the unit had,
 * which lets cancel undo the preview and redo apply it again from the same list.
 */
#include "app/game/CaptureMaker.h"

#include "world/HexState.h"
#include "world/cards/CaptureCard.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(CaptureMaker)
VX_REGISTER_PERSISTABLE(CaptureMaker)

bool CaptureMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    // Checked before charging, so a failed base start or a missing descriptor never reaches the
    // charge below.
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("capture", desc->cost);
}

bool CaptureMaker::nextInput(int32_t& kind, std::string& text)
{
    if (complete || !desc)
        return false;
    kind = UnitInput;
    text = prompt;
    // The count shows only from the third unit on: "(3,3)" for the last of three.
    if (entries.size() >= 2)
        text += " (" + std::to_string(entries.size() + 1) + "," + std::to_string(desc->count) + ")";
    return true;
}

bool CaptureMaker::validateUnit(int32_t unitId, std::string& error)
{
    if (!editState || !desc)
        return false;
    const auto refuse = [&](const char* text) {
        error = text;
        return false;
    };
    std::shared_ptr<Unit> unit;
    if (!editState->findUnit(unitId, unit))
        return refuse("invalid unit");
    if (!desc->mercenary)
        return refuse("cannot be applied a unit");
    // A unit this card already took is the player's only in the preview: it is judged by the owner
    // it had, so that a second pick of it is told apart from a pick of the player's own unit.
    const auto taken = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.unitId == unitId; });
    // A unit of owner 0 taken by player 2 now has playerId 2, but its entry still gives 0, so a
    // second pick passes the next check and ends at "already been selected".
    const uint32_t owner = taken == entries.end() ? unit->playerId : taken->formerOwner;
    if (owner == localPlayerId())
        return refuse("cannot be applied to your own units");
    if (!unit->transitory || unit->hero)
        return refuse("must be applied to a mercenary unit");
    if (taken != entries.end())
        return refuse("unit has already been selected for this card");
    return true;
}

bool CaptureMaker::addUnit(int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (!editState || !desc || !editState->findUnit(unitId, unit))
        return false;
    // The former owner must be stored before setOwner replaces it. Repeats are not checked here,
    // so validateUnit has to accept the unit first.
    entries.push_back({unitId, unit->playerId});
    unit->setOwner(localPlayerId());
    if (static_cast<int32_t>(entries.size()) >= desc->count)
        complete = true;
    return true;
}

bool CaptureMaker::makeOrder(std::shared_ptr<Order>& out)
{
    auto card = std::make_shared<CaptureCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    for (const Entry& entry : entries)
        card->unitIds.push_back(static_cast<uint32_t>(entry.unitId));
    out = std::move(card);
    return true;
}

void CaptureMaker::cancel()
{
    if (!editState || !desc)
        return;
    refund("capture", desc->cost);
    // entries stays filled because redo reads it. A unit no longer found in the edit state is
    // skipped.
    for (const Entry& entry : entries) {
        std::shared_ptr<Unit> unit;
        if (editState->findUnit(entry.unitId, unit))
            unit->setOwner(entry.formerOwner);
    }
}

void CaptureMaker::redo()
{
    if (!editState || !desc)
        return;
    chargeAgain(desc->cost);
    for (const Entry& entry : entries) {
        std::shared_ptr<Unit> unit;
        if (editState->findUnit(entry.unitId, unit))
            unit->setOwner(localPlayerId());
    }
    refreshHud();
}

} // namespace vx

/*
 * Plays a summon card against the edit state, from payment to finished order, and can take it back
 * or restore it. start settles the price and the card first. After that the length of summons
 * drives the input: nextInput, validateHex and addHex use it as the index into desc->units, so the
 * entry addHex appends moves the questions on to the next unit. makeOrder, cancel and redo work
 * from that same list, which is why cancel leaves it filled.
 */
#include "app/game/SummonMaker.h"

#include "app/game/GameFlowState.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/cards/SummonCard.h"
#include "world/cards/UnitSummon.h"
#include "world/services/GameLogger.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(SummonMaker)
VX_REGISTER_PERSISTABLE(SummonMaker)

std::string SummonMaker::withUnitName(const std::string& text, const std::string& name)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find("&n"); at != std::string::npos; at = text.find("&n", from)) {
        out.append(text, from, at - from);
        out += name;
        // The search resumes behind the two characters of the marker in the original text, not in
        // the inserted name. "Place &n here" with "Scout" finds 6, copies "Place ", adds the name
        // and goes on at 8 with " here".
        from = at + 2;
    }
    out.append(text, from, std::string::npos);
    return out;
}

bool SummonMaker::heroInPlay() const
{
    const uint32_t playerId = localPlayerId();
    return std::any_of(editState->units.begin(), editState->units.end(), [playerId](const std::shared_ptr<Unit>& unit) {
        return unit && unit->playerId == playerId && (unit->hero || unit->carriesHero());
    });
}

bool SummonMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    if (!OrderMaker::start(state, std::move(currentMap)) || !editState || !desc)
        return false;
    const bool summonsHero = std::any_of(desc->units.begin(), desc->units.end(),
        [](const std::shared_ptr<Unit>& unit) { return unit && unit->hero; });
    // Checked before the gold is spent, so this refusal leaves gold and card untouched.
    if (summonsHero && heroInPlay()) {
        GameLogger::instance()->log("you can only have one hero at a time");
        return false;
    }
    const uint32_t playerId = localPlayerId();
    Trace::print("charging player %d %d gold to use summon card", static_cast<int>(playerId),
        static_cast<int>(desc->cost));
    if (!editState->spendGold(desc->cost, playerId)) {
        Trace::print("not enough gold to execute card");
        GameLogger::instance()->log("not enough gold to execute card");
        return false;
    }
    // The card leaves the hand only once the gold is paid; too little gold has returned above with
    // the card still there.
    editState->removePlayerCard(cardSlot, playerId);
    refreshHud();
    return true;
}

bool SummonMaker::nextInput(int32_t& kind, std::string& promptOut)
{
    const size_t next = summons.size();
    if (next >= unitCount())
        return false;
    const std::shared_ptr<Unit>& prototype = desc->units[next];
    promptOut = withUnitName(prompt, prototype ? prototype->displayName() : std::string());
    kind = HexInput;
    return true;
}

bool SummonMaker::getAllowedHexes(HexRegion& region)
{
    return allowedHexesOfMap(region);
}

std::vector<HexCoord> SummonMaker::usedHexes() const
{
    std::vector<HexCoord> hexes;
    hexes.reserve(summons.size());
    for (const Summon& summon : summons)
        hexes.push_back(summon.hex);
    return hexes;
}

bool SummonMaker::validateHex(const HexCoord& hex, std::string& error)
{
    const size_t next = summons.size();
    if (!editState || !map || next >= unitCount() || !desc->units[next])
        return false;
    return desc->placement.canPlace(*map, hex, *editState, localPlayerId(), usedHexes(), *desc->units[next], error);
}

bool SummonMaker::addHex(const HexCoord& hex)
{
    const size_t next = summons.size();
    if (!editState || next >= unitCount() || !desc->units[next])
        return false;
    // Owner, lifetime and id are written to a clone, so that the unit in desc stays an unchanged
    // pattern.
    std::shared_ptr<Unit> unit = cloneUnit(*desc->units[next]);
    if (!unit)
        return false;
    unit->setOwner(localPlayerId());
    if (desc->transitory) {
        unit->transitory = true;
        unit->timeToLive = desc->timeToLive;
    }
    unit->resetState();
    unit->id = editState->nextId++;
    // Only an inserted unit is recorded, so after a failed insert the same unit is still the next
    // one asked for, though the id is used up.
    if (!editState->insertUnit(hex, 3, unit))
        return false;
    summons.push_back({hex, unit});
    return true;
}

bool SummonMaker::makeOrder(std::shared_ptr<Order>& out)
{
    auto card = std::make_shared<SummonCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    for (const Summon& summon : summons)
        card->hexes.emplace_back(summon.unit->id, summon.hex);
    out = std::move(card);
    return true;
}

void SummonMaker::cancel()
{
    refund("summon", desc ? desc->cost : 0);
    if (editState) {
        for (const Summon& summon : summons)
            editState->removeUnit(summon.unit->id);
    }
    InputHandlerStack::instance()->popToLabel("base");
}

void SummonMaker::redo()
{
    if (!editState)
        return;
    const uint32_t playerId = localPlayerId();
    editState->removePlayerCard(cardSlot, playerId);
    editState->spendGold(desc ? desc->cost : 0, playerId);
    // The same unit objects that addHex made go back under their old ids, so the ids makeOrder
    // wrote still fit them.
    for (const Summon& summon : summons)
        editState->insertUnit(summon.hex, 3, summon.unit);
    refreshHud();
}

} // namespace vx

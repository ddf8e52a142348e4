/*
 * Gives each chosen unit desc->kills extra kills at once in the edit state, with the promotions
 * these bring. addUnit records in trained what each kill healed; cancel walks that record
 * backwards to take the kills away, redo walks it forwards to give them again, and makeOrder
 * passes on only the unit ids. start has to succeed first, since the later steps rely on desc and
 * editState.
 */
#include "app/game/TrainingMaker.h"

#include "app/game/CardTargets.h"
#include "world/HexState.h"
#include "world/cards/TrainingCard.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(TrainingMaker)
VX_REGISTER_PERSISTABLE(TrainingMaker)

bool TrainingMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("training", desc->cost);
}

bool TrainingMaker::nextInput(int32_t& kind, std::string& promptOut)
{
    if (complete)
        return false;
    kind = UnitInput;
    promptOut = prompt;
    return true;
}

bool TrainingMaker::validateUnit(int32_t unitId, std::string& error)
{
    const std::shared_ptr<Unit> unit = CardTargets::find(*editState, unitId, error);
    if (!unit)
        return false;
    error = CardUnitTypes::of(*desc).refusal(unit->unitType);
    if (!error.empty())
        return false;
    if (unit->hero) {
        error = "cannot be applied to hero units";
        return false;
    }
    if (std::any_of(trained.begin(), trained.end(), [unitId](const Entry& e) { return e.unitId == unitId; })) {
        error = "must be applied to different units";
        return false;
    }
    return true;
}

bool TrainingMaker::addUnit(int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (!editState->findUnit(unitId, unit))
        return false;
    Entry entry{unitId, {}};
    // Kills are added singly so that each gets its own promotion check and its own entry. With
    // desc->kills at 3 and only the second kill promoting, healing 2, the list is {0, 2, 0}.
    for (int32_t k = 0; k < desc->kills; ++k) {
        ++unit->kills;
        int32_t healed = 0;
        if (!unit->checkPromotion(healed))
            healed = 0;
        entry.healed.push_back(healed);
    }
    trained.push_back(std::move(entry));
    // With desc->count at 2, the first unit gives 1 >= 2 and input goes on; the second completes
    // it.
    complete = static_cast<int64_t>(trained.size()) >= desc->count;
    return true;
}

bool TrainingMaker::makeOrder(std::shared_ptr<Order>& order)
{
    auto card = std::make_shared<TrainingCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    for (const Entry& entry : trained)
        card->unitIds.push_back(static_cast<uint32_t>(entry.unitId));
    order = std::move(card);
    return true;
}

void TrainingMaker::cancel()
{
    refund("training", desc->cost);
    for (auto entry = trained.rbegin(); entry != trained.rend(); ++entry) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry->unitId, unit))
            continue;
        for (auto healed = entry->healed.rbegin(); healed != entry->healed.rend(); ++healed) {
            // Newest kill first, and the promotion before the count, so that revertPromotion sees
            // the kill count at which that promotion was checked.
            unit->revertPromotion(*healed);
            --unit->kills;
        }
    }
}

void TrainingMaker::redo()
{
    chargeAgain(desc->cost);
    refreshHud();
    for (const Entry& entry : trained) {
        std::shared_ptr<Unit> unit;
        if (!editState->findUnit(entry.unitId, unit))
            continue;
        for (size_t k = 0; k < entry.healed.size(); ++k) {
            ++unit->kills;
            // The amount is dropped here: entry.healed keeps the values from addUnit for a later
            // cancel.
            int32_t healed = 0;
            unit->checkPromotion(healed);
        }
    }
}

} // namespace vx

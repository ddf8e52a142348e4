/*
 * Supplies the default answers of an order maker and the gold and card bookkeeping that concrete
 * makers share. The query and target methods here decline, so a maker overrides the inputs its
 * card takes; start succeeds once it has stored the state and map that the helpers read. The
 * charging helpers work on the local player's record in that edit state and on cardSlot.
 */
#include "app/game/OrderMaker.h"

#include "app/game/GameFlowState.h"
#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/Player.h"

#include <utility>
#include <vector>

namespace vx {

bool OrderMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    editState = state;
    map = std::move(currentMap);
    return true;
}

bool OrderMaker::nextInput(int32_t&, std::string&)
{
    return false;
}

bool OrderMaker::getAllowedHexes(HexRegion&)
{
    return false;
}

bool OrderMaker::validateUnit(int32_t, std::string&)
{
    return false;
}

bool OrderMaker::addUnit(int32_t)
{
    return false;
}

bool OrderMaker::validateHex(const HexCoord&, std::string&)
{
    return false;
}

bool OrderMaker::addHex(const HexCoord&)
{
    return false;
}

bool OrderMaker::makeOrder(std::shared_ptr<Order>&)
{
    return false;
}

uint32_t OrderMaker::localPlayerId()
{
    return GameFlowState::localPlayerId();
}

Player* OrderMaker::localPlayer() const
{
    return editState ? editState->findPlayer(localPlayerId()) : nullptr;
}

void OrderMaker::refreshHud()
{
    GameFlowState::instance()->refreshPlayerInfo();
}

bool OrderMaker::charge(const char* cardKind, int32_t cost)
{
    const uint32_t playerId = localPlayerId();
    Trace::print("charging player %d %d gold to use %s card", static_cast<int>(playerId), static_cast<int>(cost), cardKind);
    Player* player = localPlayer();
    // Both refusals come before the first write, so a failed charge leaves gold and hand
    // untouched. Exact gold is enough: 5 gold pays a cost of 5 and leaves 0, while 4 is refused.
    if (!player || player->gold < cost)
        return false;
    player->gold -= cost;
    editState->removePlayerCard(cardSlot, playerId);
    refreshHud();
    return true;
}

void OrderMaker::refund(const char* cardKind, int32_t cost)
{
    const uint32_t playerId = localPlayerId();
    Trace::print("refunding player %d %d gold for canceling %s card", static_cast<int>(playerId), static_cast<int>(cost),
        cardKind);
    Player* player = localPlayer();
    if (!player)
        return;
    // The slot is narrowed to one byte, so it must lie in 0 to 255 for the card to return where it
    // was.
    player->addCard(cardName, static_cast<uint8_t>(cardSlot));
    player->gold += cost;
    refreshHud();
}

void OrderMaker::chargeAgain(int32_t cost)
{
    const uint32_t playerId = localPlayerId();
    Player* player = localPlayer();
    if (!player)
        return;
    editState->removePlayerCard(cardSlot, playerId);
    if (player->gold >= cost)
        player->gold -= cost;
}

std::string OrderMaker::countedPrompt(const std::string& prompt, size_t number, int32_t count)
{
    // With prompt "Pick a hex", number 2 and count 3 this gives "Pick a hex (2/3)".
    return prompt + " (" + std::to_string(number) + "/" + std::to_string(count) + ")";
}

bool OrderMaker::allowedHexesOfMap(HexRegion& region)
{
    // Cleared before the map check, so a missing map leaves an empty region and not the previous
    // input's hexes.
    region.hexes.clear();
    if (!map)
        return false;
    std::vector<HexCoord> all;
    map->listHexes(all);
    std::string error;
    for (const HexCoord& hex : all) {
        // The virtual call reaches the concrete maker's rule, so the highlighted hexes are those a
        // click would pass; the refusal texts are dropped.
        if (validateHex(hex, error))
            region.hexes.push_back(hex);
    }
    return !region.hexes.empty();
}

} // namespace vx

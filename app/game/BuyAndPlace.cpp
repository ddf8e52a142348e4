/*
 * Buys a unit in the current state and leaves the choice of its hex to an input handler. act makes
 * the purchase first, then works out the allowed hexes from who the seller is, and passes unit,
 * seller and region to a PlaceUnitHandler. The action counts as done once that handler is pushed,
 * before any hex is picked.
 */
#include "app/game/BuyAndPlace.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlaceUnitHandler.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/HexRegion.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/PlayerSlot.h"
#include "world/ServerErrorLog.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <utility>

namespace vx {

BuyAndPlace::BuyAndPlace(int32_t sellerId, std::string unitDefinition)
    : sellerId_(sellerId)
    , unitDefinition_(std::move(unitDefinition))
{
}

bool BuyAndPlace::can() const
{
    return canBuy();
}

ActOutcome BuyAndPlace::act()
{
    HexState* state = GameContext::instance()->currentState;
    const uint32_t me = GameFlowState::localPlayerId();
    std::shared_ptr<Unit> bought;
    if (!state || !state->purchaseUnit(me, unitDefinition_, bought) || !bought) {
        GameLogger::instance()->log("purchase failed");
        return ActOutcome::refused;
    }
    // Comes after the purchase, so that the info is refreshed from the state the purchase left.
    GameFlowState::instance()->refreshPlayerInfo();

    const Player* player = state->findPlayer(me);
    if (!player)
        return ActOutcome::refused;

    HexRegion allowed;
    // The headquarters is recognised by its id; any other seller is looked up as a unit.
    if (player->hqId == sellerId_) {
        PlayerSlot slot;
        const std::shared_ptr<HexMap> map = currentMap();
        if (map && map->findSlot(player->location, slot)) {
            allowed = slot.region;
        } else {
            Trace::print("unable to find starting region for player");
            logServerError(__FILE__, __LINE__, "unable to find starting region for player");
        }
    } else if (std::shared_ptr<Unit> seller; state->findUnit(sellerId_, seller)) {
        // Each offset is added to the seller's position: from (4, 7), an offset of (1, 0) allows
        // (5, 7). The seller's own hex is not added, and the map's edge is not checked here.
        for (const HexCoord::Offset& offset : HexCoord::offsets)
            allowed.hexes.emplace_back(seller->position.x + offset.dx, seller->position.y + offset.dy);
    }
    InputHandlerStack::instance()->pushHandler(
        std::make_shared<PlaceUnitHandler>(bought, sellerId_, std::move(allowed)));
    return ActOutcome::done;
}

} // namespace vx

/*
 * Moves a purchase's gold, unit and pending order together, in both directions; without a local
 * player or a unit, nothing changes.
 */
#include "app/game/UndoPurchase.h"

#include "app/game/GameFlowState.h"
#include "world/HexState.h"
#include "world/Player.h"

namespace vx {

void UndoPurchase::undo()
{
    GameFlowState* flow = GameFlowState::instance();
    Player* player = GameFlowState::localPlayer();
    if (!player || !unit)
        return;
    // With 70 gold and a cost of 30, undo gives 100 and redo brings it back to 70.
    player->gold += unit->cost;
    flow->takeNewestPendingOrder(order);
    if (GameFlowState::editState()->removeUnit(unit->id))
        flow->refreshPlayerInfo();
}

void UndoPurchase::redo()
{
    GameFlowState* flow = GameFlowState::instance();
    Player* player = GameFlowState::localPlayer();
    if (!player || !unit)
        return;
    if (player->gold >= unit->cost)
        player->gold -= unit->cost;
    if (order)
        flow->pendingOrders.push_back(order);
    // The unit object kept its position, so it returns to the hex it was bought for.
    if (GameFlowState::editState()->insertUnit(unit->position, 3, unit))
        flow->refreshPlayerInfo();
}

} // namespace vx

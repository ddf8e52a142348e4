/*
 * Handles the turn's pending orders as a stack, newest at the back, and looks up the local player
 * anew at each call.
 */
#include "app/game/GameFlowState.h"

#include "app/game/MapLoader.h"
#include "app/screens/GameUi3.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

namespace vx {

// Defined here, where MapLoader is a complete type, as deleting it through its unique_ptr
// requires.
GameFlowState::GameFlowState() = default;
GameFlowState::~GameFlowState() = default;

void GameFlowState::popPendingOrder()
{
    if (!pendingOrders.empty())
        pendingOrders.pop_back();
}

void GameFlowState::takeNewestPendingOrder(std::shared_ptr<Order>& out)
{
    // Cleared first, so that an order the caller already held is not taken for a pending one.
    out.reset();
    if (pendingOrders.empty())
        return;
    out = pendingOrders.back();
    pendingOrders.pop_back();
}

uint32_t GameFlowState::localPlayerId()
{
    return ClientSession::instance()->viewedPlayerId;
}

HexState* GameFlowState::editState()
{
    return GameContext::instance()->editState.get();
}

Player* GameFlowState::localPlayer()
{
    HexState* edit = editState();
    return edit ? edit->findPlayer(localPlayerId()) : nullptr;
}

void GameFlowState::refreshPlayerInfo() const
{
    if (rootScreen)
        rootScreen->updatePlayerInfo();
}

} // namespace vx

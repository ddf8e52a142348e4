#pragma once

#include "app/GameApp.h"
#include "support/SubmitOrdersTestKey.h"
#include "world/services/GameContext.h"

#include <memory>
#include <string>

namespace vx {

// What the tests and benchmarks of the application itself reach below the actions: the orders
// sent and the replay started as such, whatever the game's rules say at that moment.
struct GameAppTestAccess {
    static bool submitOrders(GameApp& app, const std::string& orders)
    {
        const GameContext& context = *GameContext::instance();
        return app.submitOrders(std::make_shared<SubmitOrdersRpc>(
            SubmitOrdersTestKey::key(), app.receiver(), context.gameId, context.turnNumber, orders));
    }
    static void replayTurn(GameApp& app) { app.replayTurn(); }
};

} // namespace vx

#pragma once

#include "app/GameApp.h"

#include <string>

namespace vx {

// What the tests and benchmarks of the application itself reach below the actions: the orders
// sent and the replay started as such, whatever the game's rules say at that moment.
struct GameAppTestAccess {
    static bool submitOrders(GameApp& app, const std::string& orders) { return app.submitOrders(orders); }
    static void replayTurn(GameApp& app) { app.replayTurn(); }
};

} // namespace vx

#pragma once

#include "brask/Singleton.h"
#include "world/HexPlayback.h"
#include "world/Order.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

class GameUi3;

// What the game-state flow keeps about the turn in progress, shared by the flow, the input
// handlers, the order makers and the root screen.
class GameFlowState : public Singleton<GameFlowState> {
public:
    // The edit turn's orders that are not unit movement (cards, purchases, unloads), in order.
    std::vector<std::shared_ptr<Order>> pendingOrders;
    // The playback being shown; replaced by every rebuild of the playback.
    std::unique_ptr<HexPlayback> currentPlayback;
    // The player chose to surrender this turn; the surrender button stays disabled meanwhile.
    bool surrenderPending = false;
    // The root screen on which the turn is edited, put there by whoever shows it.
    std::weak_ptr<GameUi3> gameUi;
    // Numbers the path-entry handlers, so that a unit popup's choice finds the one that asked.
    int32_t nextHandlerNumber = 1;
};

} // namespace vx

#pragma once

#include "app/ClientState.h"
#include "brask/Singleton.h"
#include "world/HexPlayback.h"
#include "world/Order.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

class GameUi3;
class HexState;
class Player;

// What the game-state flow keeps about the turn in progress, shared by the flow, the input
// handlers, the order makers and the root screen.
class GameFlowState : public Singleton<GameFlowState> {
public:
    // Removes the newest pending order; nothing when there is none.
    void popPendingOrder();
    // Takes the newest pending order out into `out` (empty when there is none).
    void takeNewestPendingOrder(std::shared_ptr<Order>& out);

    // The player the client acts as in the open game: the viewed player of the session.
    static uint32_t localPlayerId();
    // The local player's record in the edit state; null without one.
    static Player* localPlayer();
    // The state the turn is edited in; null while no game is open.
    static HexState* editState();
    // Gold clock, card tray and purchase menu after a change of gold or hand.
    void refreshPlayerInfo() const;

    // The edit turn's orders that are not unit movement (cards, purchases, unloads), in order.
    std::vector<std::shared_ptr<Order>> pendingOrders;
    // The playback being shown; replaced by every rebuild of the playback.
    std::unique_ptr<HexPlayback> currentPlayback;
    // The player chose to surrender this turn; the surrender button stays disabled meanwhile.
    bool surrenderPending = false;
    // Where the client is; card and unit input act only while it edits its turn.
    ClientState clientState = ClientState::Start;
    // The root screen, made at start-up; empty before (and in tests that need none).
    std::shared_ptr<GameUi3> rootScreen;
    // Numbers the path-entry handlers, so that a unit popup's choice finds the one that asked.
    int32_t nextHandlerNumber = 1;
};

} // namespace vx

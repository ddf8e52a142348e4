#pragma once

#include "app/ClientState.h"
#include "brask/Signal.h"
#include "brask/Singleton.h"
#include "world/HexPlayback.h"
#include "world/Order.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vx {

class GameUi3;
class HexState;
class MapLoader;
class Player;

// What the game-state flow keeps about the turn in progress, shared by the flow, the input
// handlers, the order makers and the root screen.
class GameFlowState : public Singleton<GameFlowState> {
public:
    GameFlowState();
    ~GameFlowState();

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
    // The player surrendered the open game (the call taken by the server, or the surrender marked to
    // go with the turn's orders). It lasts until the game is left: nothing on screen takes it back, neither
    // "Undo all" nor a new turn, and while it lasts nothing more is surrendered, bought or played.
    bool surrenderPending = false;
    // Blockings (the waiting unit's id, the id of the own unit it waits behind) the player was
    // told of at a submission and chose to keep; they are not asked about again in this game.
    std::set<std::pair<int32_t, int32_t>> keptBlockings;
    // The open game was just marked surrendered: the screens follow (the purchase menu closes, the
    // buttons follow the rules, the banner and the deck page say so).
    signal0 surrendered;
    // Where the client is; card and unit input act only while it edits its turn.
    ClientState clientState = ClientState::Start;
    // The root screen, made at start-up; empty before (and in tests that need none).
    std::shared_ptr<GameUi3> rootScreen;
    // The player game state of the open turn as the server sent it (text-object documents): the
    // state at the start of the turn to edit, the last turn's playback, and the state before it.
    std::string gameStateText;
    std::string playbackText;
    std::string previousStateText;
    // The sound the playback started (its "background" music), 0 for none.
    uint32_t playbackMusic = 0;
    // Loads the maps of the game states and keeps their terrain; made on first use over the
    // application's connection unless a test installs its own.
    std::unique_ptr<MapLoader> mapLoader;
    // The channel ("all", "team") last chosen in an in-game chat box; the next box opens on it.
    std::string lastChatChannel;
    // Numbers the path-entry handlers, so that a unit popup's choice finds the one that asked.
    int32_t nextHandlerNumber = 1;
};

} // namespace vx

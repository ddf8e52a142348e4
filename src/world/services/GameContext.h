#pragma once

#include "brask/Singleton.h"
#include "world/HexState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// The game open on screen: which game and turn, its chat room, what kind of game it is, and the
// two states the client keeps of it (the one the playback animates and the one the turn is
// edited in), one of which is shown. One process-wide record, started afresh when a game is
// joined.
class GameContext : public Singleton<GameContext> {
public:
    // Back to the values of a client with no game open; the two owned states are destroyed.
    void reset()
    {
        gameId = 0;
        turnNumber = -1;
        chatRoomId = 0;
        localGame = false;
        sealedDeck = false;
        currentState = nullptr;
        editState.reset();
        playbackState.reset();
        publishers.clear();
    }

    // 0 when no game is open.
    int32_t gameId = 0;
    // Turn of the loaded player game state; a replay sets the turn to show. -1 before any.
    int32_t turnNumber = -1;
    // Chat room of the open game, from the game subscription.
    int32_t chatRoomId = 0;
    // The open game is an offline game.
    bool localGame = false;
    // The game uses sealed decks, from the game details.
    bool sealedDeck = false;
    std::unique_ptr<HexState> playbackState;
    std::unique_ptr<HexState> editState;
    // The one of the two that is shown; not owned.
    HexState* currentState = nullptr;
    // Ids of the players who published the game's replay, from the game details.
    std::vector<int32_t> publishers;
};

} // namespace vx

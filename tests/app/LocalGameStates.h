#pragma once

#include "brask/Base64.h"
#include "game/ClientPlayback.h"
#include "support/ReplyDocuments.h"
#include "world/LocalGame.h"
#include "world/PlaybackFixtures.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx::test {

// The player game states a game server would send one player, made by the local game runner: a
// two-player game on a bundled map, set up and then played turn after turn without orders. Turn t
// holds the player's view of the state at its start and, from turn 2, of the playback of turn
// t - 1 and of the state before it.
class LocalGameStates {
public:
    struct Turn {
        std::string gameState;
        std::string playback;
        std::string previousState;
    };

    // Sets the game up and plays it until `lastTurn` can be served.
    bool make(uint32_t player, uint32_t rival, int32_t lastTurn, const std::string& map = "duel")
    {
        return make(player, {makePlayer(player, 0), makePlayer(rival, 1)}, lastTurn, map);
    }
    // The same for any seating: `player` views the game of these players (ids and teams).
    bool make(uint32_t player, const std::vector<Player>& players, int32_t lastTurn, const std::string& map)
    {
        viewer = player;
        LocalGame setUp = ClientPlayback::runner();
        HexState newGame;
        if (!newGame.setup("game", 0, map, 400, 20, players))
            return false;
        if (turnLimit > 0)
            newGame.turnLimit = turnLimit;
        if (!setUp.processTurn(0, {}, documentOf(newGame)))
            return false;
        std::string state = setUp.newStateText;
        turns[1] = {viewOf(setUp), "", ""};
        for (int32_t turn = 2; turn <= lastTurn; ++turn) {
            LocalGame next = ClientPlayback::runner();
            if (!next.processTurn(turn - 1, {}, state))
                return false;
            const PlayerViewRecord* view = recordOf(next);
            if (!view)
                return false;
            turns[turn] = {view->viewText, view->playbackText, turns[turn - 1].gameState};
            state = next.newStateText;
        }
        return true;
    }

    // The GetPlayerGameState reply of the turn, its end of turn at the server's second.
    std::string reply(int32_t turn, int32_t endOfTurn = 0, bool overclock = false,
                      const std::vector<std::string>& overclocks = {}) const
    {
        const Turn& t = turns.at(turn);
        return wire::st({{"turnNumber", wire::i(turn)}, {"previousState", wire::bytes(base64Encode(t.previousState))},
            {"playback", wire::bytes(base64Encode(t.playback))}, {"gameState", wire::bytes(base64Encode(t.gameState))},
            {"endOfTurnTime", wire::i(endOfTurn)}, {"inOverclock", wire::b(overclock)},
            {"overclocks", wire::arr(overclocks)}});
    }

    uint32_t viewer = 0;
    // Set before make: the game ends with the processing of this turn (0 keeps the usual limit).
    uint32_t turnLimit = 0;
    std::map<int32_t, Turn> turns;

private:
    const PlayerViewRecord* recordOf(const LocalGame& game) const
    {
        for (const PlayerViewRecord& view : game.views)
            if (view.playerId == viewer)
                return &view;
        return nullptr;
    }
    std::string viewOf(const LocalGame& game) const
    {
        const PlayerViewRecord* view = recordOf(game);
        return view ? view->viewText : game.newStateText;
    }
};

} // namespace vx::test

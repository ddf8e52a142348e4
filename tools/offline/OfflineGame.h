#pragma once

#include "offline/ScriptedPlayer.h"
#include "offline/ViewReader.h"

#include "world/GameOutcome.h"
#include "world/HexTurner.h"
#include "world/PlayerViewRecord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// One processed turn of an offline game, as the local game runner left it.
struct OfflineTurn {
    int32_t turn = 0;
    std::map<uint32_t, std::string> orders; // player id -> the orders text he submitted
    std::string stateText;                  // the full state after the turn, plain text
    std::string playbackText;               // every event of the turn, plain text
    // Each player's view of the state and of the playback as written, plain text: the players of
    // this game read them here, nobody sends them, so they are never compressed.
    std::vector<PlayerViewRecord> views;
    std::vector<int32_t> eliminatedPlayerIds;
    std::map<uint32_t, HexTurner::PlayerTurnStats> turnStats;
    bool gameOver = false;
    GameOutcome outcome;
};

// A whole offline game on a bundled map without a client: every human seat is played by a
// ScriptedPlayer, every turn runs as the client's offline games run it (OfflineTurnRunner), with a
// fixed set-up seed, and every turn's texts are kept. The game data must be
// loaded (OfflineData::load); the game's map becomes the current map.
class OfflineGame {
public:
    struct Settings {
        std::string map;       // plain name of a map in the maps folder
        int32_t players = 0;   // 0: one per human seat of the map
        uint32_t seed = 1;     // the set-up seed and the scripted players' seed
        int32_t turnLimit = 30; // the game ends after this turn at the latest
    };

    // Joins players 1 to N to a new game on the map (the team of the seat of the same index) and
    // sets it up (turn 0). False, with the reason, when the map or the settings do not fit or the
    // set-up fails.
    bool start(const Settings& settings, std::string& error);
    // Plays the next turn: each living player's orders from his view of the last turn. False,
    // with the reason, once the game is over or when the turn fails.
    bool playTurn(std::string& error);
    // Plays until the game is over; onTurn hears of every turn, the set-up included. False, with
    // the reason, when a turn fails or the game does not end at its turn limit.
    bool play(std::string& error, const std::function<void(const OfflineTurn&)>& onTurn = {});

    bool isOver() const { return !turns_.empty() && turns_.back().gameOver; }
    // The state the set-up started from.
    const std::string& initialState() const { return initialState_; }
    // Every processed turn from the set-up on.
    const std::vector<OfflineTurn>& turns() const { return turns_; }
    const std::vector<ScriptedPlayer>& scriptedPlayers() const { return scripted_; }

private:
    bool runTurn(int32_t turn, const std::map<uint32_t, std::string>& orders, const std::string& previous,
                 std::string& error);

    // The most turns room is made for at the start; longer games make room as they go.
    static constexpr int32_t maxReservedTurns = 1000;

    Settings settings_;
    std::string initialState_;
    std::vector<ScriptedPlayer> scripted_;
    // The cards as read once for the whole game: by the players and by the deck answers.
    std::shared_ptr<ScriptedCards::Descriptors> descriptors_;
    std::vector<OfflineTurn> turns_;
    // The last turn's views as written, by player: the players read them without inflating them,
    // each unit's text once for all of them.
    std::map<uint32_t, LocalGame::PlainView> plainViews_;
    // Where the units' texts lie in the last turn's state.
    size_t stateUnitsAt_ = 0;
    std::vector<size_t> stateUnitSizes_;
    ViewReader viewReader_;
};

} // namespace vx

#pragma once

#include "world/LocalGame.h"
#include "world/TurnServerCalls.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vx {

// Runs one turn of an offline game the way this client's stand-in for the game server runs it,
// for the client's offline games and for the offline game tool alike: no inactivity rule, no
// awards, no experience at the game's end (an offline game's result is reported once, when the
// player leaves it), and the game log off while the turn is processed, so that nothing of the turn
// is told before its playback shows it. Decks and maps come from the calls the caller gives.
class OfflineTurnRunner {
public:
    // Empty calls: every call fails at once.
    explicit OfflineTurnRunner(std::shared_ptr<TurnServerCalls> calls = nullptr);

    // The seed of a new game's set-up; the clock's seconds when empty.
    void setSetupSeedSource(std::function<uint32_t()> source) { game_.setSetupSeedSource(std::move(source)); }

    // Processes the turn on the state after the last one (see LocalGame::processTurn); its outputs
    // are the game's until the next run. The game log is as it was before, however the turn ends.
    bool run(int32_t turn, const std::map<uint32_t, std::string>& orders, const std::string& state);

    const LocalGame& game() const { return game_; }
    LocalGame& game() { return game_; }

private:
    LocalGame game_;
};

} // namespace vx

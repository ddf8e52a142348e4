#pragma once

#include "tessera/ValueTables.h"

#include <vector>

namespace vx {

// One game of a tournament.
struct TournamentGame {
    int gameId = 0;
    GameStatus state = GameStatus::Running;
    int round = 0;
    int turn = 0;
    std::vector<int> players;

    bool operator==(const TournamentGame&) const = default;
};

} // namespace vx

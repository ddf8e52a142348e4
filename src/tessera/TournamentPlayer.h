#pragma once

#include <string>

namespace vx {

// An entrant of a tournament.
struct TournamentPlayer {
    int playerId = 0;
    std::string name;
    int roundEliminated = 0;
    bool checkedIn = false;

    bool operator==(const TournamentPlayer&) const = default;
};

} // namespace vx

#pragma once

#include <string>

namespace vx {

// One slot of a lobby.
struct LobbyPlayerRecord {
    int playerId = 0;
    std::string name;
    int team = 0;
    bool ready = false;
    bool leader = false;

    bool operator==(const LobbyPlayerRecord&) const = default;
};

} // namespace vx

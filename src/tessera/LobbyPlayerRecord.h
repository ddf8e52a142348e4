#pragma once

#include "tessera/XmlNode.h"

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

// playerId, name, team and ready, in this order; false at the first that cannot be read.
bool readLobbyPlayerRecord(const XmlNode* node, LobbyPlayerRecord& out);

} // namespace vx

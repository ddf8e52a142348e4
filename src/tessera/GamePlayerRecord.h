#pragma once

#include "tessera/XmlNode.h"

#include <string>

namespace vx {

// One player of a game, as the game details give it.
struct GamePlayerRecord {
    int playerId = 0;
    std::string name;
    int rank = 0;
    int wins = 0;
    int losses = 0;

    bool operator==(const GamePlayerRecord&) const = default;
};

// A fresh record with the members that are present; absent numbers are 0, an absent name empty.
GamePlayerRecord readGamePlayerRecord(const XmlNode* node);

} // namespace vx

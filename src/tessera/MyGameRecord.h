#pragma once

#include "tessera/ValueTables.h"
#include "tessera/XmlNode.h"

#include <cstdint>
#include <string>

namespace vx {

// One of the player's running or finished games.
struct MyGameRecord {
    int gameId = 0;
    std::string gameName;
    int turnNumber = 0;
    int mapId = 0;
    std::string mapName;
    int frequency = 0;
    int64_t created = 0;
    int64_t endOfTurnTime = 0;
    int tournamentRound = 0;
    bool isRanked = false;
    bool isPrivate = false;
    int inventorySource = 0;
    GameStatus state = GameStatus::Running;

    bool operator==(const MyGameRecord&) const = default;
};

// Reads each member that is present with its type; the others leave their fields alone.
bool readMyGameRecord(const XmlNode* node, MyGameRecord& out);

} // namespace vx

#pragma once

#include "tessera/PrizeRecord.h"
#include "tessera/XmlNode.h"

#include <string>

namespace vx {

// One campaign or training mission.
struct MissionRecord {
    int number = 0;
    std::string title;
    std::string description;
    std::string difficulty;
    int pointCost = 0;
    int packCost = 0;
    PrizeRecord prize;
    int silverTurns = 0;
    int goldTurns = 0;
    int mapId = 0;

    bool operator==(const MissionRecord&) const = default;
};

// Reads the required members in order, stopping at the first missing or mistyped one (false),
// then the optional prize.
bool readMissionRecord(const XmlNode* node, MissionRecord& out);

} // namespace vx

#pragma once

#include "tessera/PrizeRecord.h"
#include "tessera/XmlNode.h"

#include <string>

namespace vx {

// One co-operative mission.
struct CoopMissionRecord {
    int number = 0;
    std::string title;
    std::string description;
    std::string difficulty;
    int players = 0;
    int pointCost = 0;
    int packCost = 0;
    PrizeRecord prize;
    int silverTurns = 0;
    int goldTurns = 0;
    bool playable = false;

    bool operator==(const CoopMissionRecord&) const = default;
};

// Reads the required members in order, stopping at the first missing or mistyped one (false),
// then the optional prize.
bool readCoopMissionRecord(const XmlNode* node, CoopMissionRecord& out);

} // namespace vx

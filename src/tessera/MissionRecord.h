#pragma once

#include "tessera/PrizeRecord.h"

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

} // namespace vx

#pragma once

#include "tessera/PrizeRecord.h"

#include <string>
#include <vector>

namespace vx {

// The prizes of a tournament from a number of entrants on.
struct PrizeTier {
    int minPlayers = 0;
    std::string label;
    std::vector<PrizeRecord> prizes;

    bool operator==(const PrizeTier&) const = default;
};

} // namespace vx

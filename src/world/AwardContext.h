#pragma once

#include "world/TurnServerCalls.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// (award code, player id) of every award the server reported as new, in order.
using AwardsGiven = std::vector<std::pair<std::string, uint32_t>>;

// What the award rules use of the turn processor that runs them: whether awards are given at all,
// the list of awards given so far, and the calls that reach the game server (none: every award
// fails as if it could not be sent).
struct AwardContext {
    bool awardsEnabled = false;
    AwardsGiven& awardsGiven;
    TurnServerCalls* serverCalls = nullptr;
};

} // namespace vx

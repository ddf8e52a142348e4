#pragma once

#include "world/HexTurner.h"

#include <cstdint>
#include <string>

namespace vx {

// One human player's share of a processed turn: what he may see of the new state and of the
// turn's playback (both compressed text), and his figures of the turn.
struct PlayerViewRecord {
    uint32_t playerId = 0;
    std::string viewText;
    std::string playbackText;
    HexTurner::PlayerTurnStats stats;
};

} // namespace vx

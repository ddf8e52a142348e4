#pragma once

namespace vx {

// A player's rank after a game's experience was given.
struct RankChangeRecord {
    int playerId = 0;
    int newRank = 0;

    bool operator==(const RankChangeRecord&) const = default;
};

} // namespace vx

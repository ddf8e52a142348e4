#pragma once

#include "tessera/XmlNode.h"

namespace vx {

// A player's rank after a game's experience was given.
struct RankChangeRecord {
    int playerId = 0;
    int newRank = 0;

    bool operator==(const RankChangeRecord&) const = default;
};

// A fresh record with the members that are present; absent ones are 0.
RankChangeRecord readRankChangeRecord(const XmlNode* node);

} // namespace vx

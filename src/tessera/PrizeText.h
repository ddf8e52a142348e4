#pragma once

#include "tessera/PrizeRecord.h"

#include <string>

namespace vx {

// The prize for the player: "1 Pack, 2 Points, 30 seconds of Reserve Time"; parts joined by
// CR LF when multiLine. Empty for a prize of nothing.
std::string prizeText(const PrizeRecord& prize, bool multiLine);

// "100pts", "100pts, 2pks", "2pks", or "free".
std::string costText(int pointCost, int packCost);

} // namespace vx

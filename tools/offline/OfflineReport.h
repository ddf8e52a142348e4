#pragma once

#include "offline/OfflineGame.h"

#include <string>

namespace vx {

// The lines the offline game runner prints.
namespace OfflineReport {

// "turn 3 events 57 | p1 gold 120 units 5 kills 2 vp 0 | p2 ... out": the turn's number, the
// events of its playback, then each player's gold, units in play, kills and victory points after
// it, "out" for a player out of the game.
std::string turnLine(const OfflineTurn& turn);
// "game over after turn 12: playerCount, team 1 wins (soleSurvivor)", or that the game is not over.
std::string outcomeLine(const OfflineTurn& last);

} // namespace OfflineReport
} // namespace vx

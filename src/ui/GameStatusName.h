#pragma once

#include <string>

namespace vx {

// The word a game's status is shown as in lists: 0 "created" before the first turn and "running"
// after it, 1 "completed", 2 "paused", 3 "error"; "unknown" for any other status.
std::string gameStatusName(int status, int currentTurn);

} // namespace vx

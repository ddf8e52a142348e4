#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vx {

// A player's achievements: (achievement code, count) in the order the server lists them.
using AchievementCounts = std::vector<std::pair<std::string, int>>;

} // namespace vx

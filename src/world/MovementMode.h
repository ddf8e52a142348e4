#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Kind of a unit's current orders.
enum class MovementMode : int32_t {
    Path = 0,
    PathTarget = 1,
    Pursuit = 2,
};

// "path", "pathTarget", "pursuit"; "unknown" for any other value.
std::string movementModeName(MovementMode mode);
// Exact, case-sensitive; any other text gives path (so "unknown" reads back as path).
MovementMode parseMovementMode(std::string_view name);

} // namespace vx

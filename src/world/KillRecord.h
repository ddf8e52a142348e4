#pragma once

#include <cstdint>

namespace vx {

// One unit killed during a turn: the unit and the player credited with it (0: nobody).
struct KillRecord {
    int32_t unitId = 0;
    uint32_t killerId = 0;

    friend bool operator==(const KillRecord&, const KillRecord&) = default;
};

} // namespace vx

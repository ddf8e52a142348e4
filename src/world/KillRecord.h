#pragma once

#include <cstdint>

namespace vx {

// One kill of a tick: the unit destroyed and the player whose unit destroyed it.
struct KillRecord {
    int32_t unitId = 0;
    uint32_t playerId = 0;

    friend bool operator==(const KillRecord& a, const KillRecord& b)
    {
        return a.unitId == b.unitId && a.playerId == b.playerId;
    }
};

} // namespace vx

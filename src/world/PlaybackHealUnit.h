#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit is healed; -1 heals fully.
class PlaybackHealUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackHealUnit)

public:
    static void bindFields(ObjectBinder<PlaybackHealUnit>& b)
    {
        b.bind("hitPoints", &PlaybackHealUnit::hitPoints)
            .bind("unitId", &PlaybackHealUnit::unitId)
            .base<PlaybackEvent>();
    }

    PlaybackHealUnit() = default;
    PlaybackHealUnit(int32_t tick, int32_t hitPoints, int32_t unitId)
        : PlaybackEvent(tick), hitPoints(hitPoints), unitId(unitId)
    {
    }

    int32_t hitPoints = 0;
    int32_t unitId = 0;
};

} // namespace vx

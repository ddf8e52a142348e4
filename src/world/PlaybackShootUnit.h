#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit fires at a unit. The damage is applied when the shot has played.
class PlaybackShootUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackShootUnit)

public:
    static void bindFields(ObjectBinder<PlaybackShootUnit>& b)
    {
        b.bind("unitId", &PlaybackShootUnit::unitId)
            .bind("targetId", &PlaybackShootUnit::targetId)
            .bind("damage", &PlaybackShootUnit::damage)
            .bind("criticalHit", &PlaybackShootUnit::criticalHit)
            .bind("fatal", &PlaybackShootUnit::fatal)
            .base<PlaybackEvent>();
    }

    PlaybackShootUnit() = default;
    PlaybackShootUnit(int32_t tick, int32_t unitId, int32_t targetId, int32_t damage, bool criticalHit, bool fatal)
        : PlaybackEvent(tick), unitId(unitId), targetId(targetId), damage(damage), criticalHit(criticalHit), fatal(fatal)
    {
    }

    bool refreshesFogOfWar() const override { return false; }
    int32_t unitId = 0;
    int32_t targetId = 0;
    int32_t damage = 0;
    bool criticalHit = false;
    bool fatal = false;
};

} // namespace vx

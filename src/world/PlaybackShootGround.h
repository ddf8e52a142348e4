#pragma once

#include "world/PlaybackEvent.h"
#include "world/HexCoord.h"

#include <cstdint>

namespace vx {

// A unit fires at a hex: what a player sees of a shot at a unit hidden from him.
class PlaybackShootGround : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackShootGround)

public:
    static void bindFields(ObjectBinder<PlaybackShootGround>& b)
    {
        b.bind("unitId", &PlaybackShootGround::unitId)
            .bind("targetHex", &PlaybackShootGround::targetHex)
            .base<PlaybackEvent>();
    }

    PlaybackShootGround() = default;
    PlaybackShootGround(int32_t tick, int32_t unitId, HexCoord targetHex)
        : PlaybackEvent(tick), unitId(unitId), targetHex(targetHex)
    {
    }

    bool refreshesFogOfWar() const override { return false; }
    int32_t unitId = 0;
    HexCoord targetHex;
};

} // namespace vx

#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit leaves play.
class PlaybackRemoveUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackRemoveUnit)

public:
    static void bindFields(ObjectBinder<PlaybackRemoveUnit>& b)
    {
        b.bind("unitId", &PlaybackRemoveUnit::unitId)
            .base<PlaybackEvent>();
    }

    PlaybackRemoveUnit() = default;
    PlaybackRemoveUnit(int32_t tick, int32_t unitId)
        : PlaybackEvent(tick), unitId(unitId)
    {
    }

    int32_t unitId = 0;
};

} // namespace vx

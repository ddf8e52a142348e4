#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// Gold earned, shown over a unit; the player's gold was settled with the turn.
class PlaybackGold : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackGold)

public:
    static void bindFields(ObjectBinder<PlaybackGold>& b)
    {
        b.bind("gold", &PlaybackGold::gold)
            .bind("unitId", &PlaybackGold::unitId)
            .base<PlaybackEvent>();
    }

    PlaybackGold() = default;
    PlaybackGold(int32_t tick, int32_t gold, int32_t unitId)
        : PlaybackEvent(tick), gold(gold), unitId(unitId)
    {
    }

    int32_t gold = 0;
    int32_t unitId = 0;
};

} // namespace vx

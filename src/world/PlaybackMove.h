#pragma once

#include "world/PlaybackEvent.h"
#include "world/HexCoord.h"

#include <cstdint>

namespace vx {

// A unit moves onto a hex; a teleported unit keeps its facing.
class PlaybackMove : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackMove)

public:
    static void bindFields(ObjectBinder<PlaybackMove>& b)
    {
        b.bind("unitId", &PlaybackMove::unitId)
            .bind("position", &PlaybackMove::position)
            .bind("teleport", &PlaybackMove::teleport)
            .base<PlaybackEvent>();
    }

    PlaybackMove() = default;
    PlaybackMove(int32_t tick, int32_t unitId, HexCoord position, bool teleport)
        : PlaybackEvent(tick), unitId(unitId), position(position), teleport(teleport)
    {
    }

    int32_t unitId = 0;
    HexCoord position;
    bool teleport = false;
};

} // namespace vx

#pragma once

#include "world/HexCoord.h"
#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit moves onto a hex; a teleported unit keeps its facing.
class PlaybackMove : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackMove)

public:
    template <BinderOf<PlaybackMove> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackMove::unitId)
            .bind("position", &PlaybackMove::position)
            .bind("teleport", &PlaybackMove::teleport)
            .template base<PlaybackEvent>();
    }

    // Moves the unit; the units that pursue it and see it follow it.
    bool apply(HexState& state) override;
    // Seen when the player's side sees the unit both where it stands and where it goes.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;
    // Only the unit's place changes; the pursuers' last known places play no part in sight.
    bool changesOneUnit(int32_t& unit) const override
    {
        unit = unitId;
        return true;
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

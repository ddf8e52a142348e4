#pragma once

#include "world/HexCoord.h"
#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit fires at a hex: what a player sees of a shot at a unit hidden from him.
class PlaybackShootGround : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackShootGround)

public:
    template <BinderOf<PlaybackShootGround> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackShootGround::unitId)
            .bind("targetHex", &PlaybackShootGround::targetHex)
            .template base<PlaybackEvent>();
    }

    bool apply(HexState& state) override;
    // Seen when the player sees the hex; a hidden shooter shows for the shot.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;
    bool isRunning(HexState& state) override;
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

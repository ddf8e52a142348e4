#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit leaves play.
class PlaybackRemoveUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackRemoveUnit)

public:
    template <BinderOf<PlaybackRemoveUnit> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackRemoveUnit::unitId)
            .template base<PlaybackEvent>();
    }

    bool apply(HexState& state) override;
    // Nothing of its own: the removal reaches a view when the unit goes out of the player's sight.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;

    PlaybackRemoveUnit() = default;
    PlaybackRemoveUnit(int32_t tick, int32_t unitId)
        : PlaybackEvent(tick), unitId(unitId)
    {
    }

    int32_t unitId = 0;
};

} // namespace vx

#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// Gold earned, shown over a unit; the player's gold was settled with the turn.
class PlaybackGold : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackGold)

public:
    template <BinderOf<PlaybackGold> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("gold", &PlaybackGold::gold)
            .bind("unitId", &PlaybackGold::unitId)
            .template base<PlaybackEvent>();
    }

    // Shows the amount over the unit; the world model does not change.
    bool apply(HexState& state) override;
    // Only the unit's owner sees it.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;

    PlaybackGold() = default;
    PlaybackGold(int32_t tick, int32_t gold, int32_t unitId)
        : PlaybackEvent(tick), gold(gold), unitId(unitId)
    {
    }

    int32_t gold = 0;
    int32_t unitId = 0;
};

} // namespace vx

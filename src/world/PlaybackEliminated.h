#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A player is eliminated; killer 0 means he surrendered.
class PlaybackEliminated : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackEliminated)

public:
    template <BinderOf<PlaybackEliminated> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("playerId", &PlaybackEliminated::playerId)
            .bind("killerId", &PlaybackEliminated::killerId)
            .template base<PlaybackEvent>();
    }

    PlaybackEliminated() = default;
    PlaybackEliminated(int32_t tick, uint32_t playerId, uint32_t killerId)
        : PlaybackEvent(tick), playerId(playerId), killerId(killerId)
    {
    }

    // Changes nothing: the playback reports the elimination to its owner.
    bool apply(HexState& state) override;
    bool elimination(uint32_t& eliminatedId, uint32_t& killer) const override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;

    uint32_t playerId = 0;
    uint32_t killerId = 0;
};

} // namespace vx

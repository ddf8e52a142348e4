#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A transport unloads: it leaves play and its passenger stands on its hex.
class PlaybackUnload : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackUnload)

public:
    template <BinderOf<PlaybackUnload> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackUnload::unitId)
            .template base<PlaybackEvent>();
    }

    bool apply(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;

    PlaybackUnload() = default;
    PlaybackUnload(int32_t tick, int32_t unitId)
        : PlaybackEvent(tick), unitId(unitId)
    {
    }

    int32_t unitId = 0;
};

} // namespace vx
